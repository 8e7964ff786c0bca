#pragma once

#include "features/catalog/catalog_record.h"
#include "repository/rest_client.h"

#include <QJsonObject>
#include <QList>

#include <functional>
#include <type_traits>
#include <optional>

// What a create or edit page sends: the member's fields, and the picture chosen to go with them
// (sent only by members whose operations take a multipart form).
struct CatalogBody {
    QJsonObject fields;
    QString imagePath;

    // The fields as a multipart form, the picture under its bare file name.
    FormBody asForm() const;
};

// A member's five server operations with the record type taken out, so that one controller can
// call any member's. Each continuation runs bound to the context, and only when the call was not
// abandoned (a refused or failed call stops there, as every server call of the program does).
// A write's continuation gets the answer's data ("id" of a new record, say; null when none) and
// whether the server accepted it (a refusal it gets came with a message, already on screen);
// failed runs for a failure nobody told the user of: no message shown, or an answer that did not
// say "success" true and brought no message.
struct CatalogOperations {
    using Done = std::function<void()>;
    using Saved = std::function<void(bool accepted, const QJsonValue& data)>;

    std::function<void(const RestClient&, const QObject* context, std::function<void(QList<CatalogRecord>)>)> list;
    // missing runs when the answer holds no record; told says whether its message was shown.
    std::function<void(const RestClient&, const RecordId& id, const QObject* context, std::function<void(CatalogRecord)>,
                       std::function<void(bool told)> missing)>
        one;
    std::function<void(const RestClient&, const CatalogBody& body, const QObject* context, Saved, Done failed)> store;
    std::function<void(const RestClient&, const RecordId& id, const CatalogBody& body, const QObject* context, Saved,
                       Done failed)>
        update;
    std::function<void(const RestClient&, const RecordId& id, const QObject* context, Done)> remove;

    // `Id` is what the operations take in their path: an int for numbered records, a text for
    // records kept under a uuid.
    template <class Record, class Id, class Stored, class StoreBody, class Updated, class UpdateBody, class Removed>
    static CatalogOperations of(RestCall<QList<Record>> (RestClient::*listCall)() const,
                                RestCall<Record> (RestClient::*oneCall)(Id) const,
                                RestCall<Stored> (RestClient::*storeCall)(const StoreBody&) const,
                                RestCall<Updated> (RestClient::*updateCall)(Id, const UpdateBody&) const,
                                RestCall<Removed> (RestClient::*removeCall)(Id) const)
    {
        CatalogOperations operations;
        operations.list = [listCall](const RestClient& rest, const QObject* context,
                                     std::function<void(QList<CatalogRecord>)> then) {
            // Wrapped where the answer is read: a catalog of 100,000 records is not copied on the
            // event loop. An answer without a list shows an empty one rather than keeping the
            // spinner.
            (rest.*listCall)().thenPrepared(
                context,
                [](ResponseData<QList<Record>>&& answer) {
                    QList<CatalogRecord> records;
                    if (answer.data) {
                        const auto list = std::make_shared<const QList<Record>>(std::move(*answer.data));
                        records.reserve(list->size());
                        for (const Record& record : *list) {
                            records.append(CatalogRecord::inList(list, record));
                        }
                    }
                    return records;
                },
                [then = std::move(then)](QList<CatalogRecord>& records) { then(std::move(records)); });
        };
        operations.one = [oneCall](const RestClient& rest, const RecordId& id, const QObject* context,
                                   std::function<void(CatalogRecord)> then, std::function<void(bool)> missing) {
            (rest.*oneCall)(argument<Id>(id)).then(context, [then = std::move(then), missing = std::move(missing)](
                                                  const ResponseData<Record>& answer) {
                if (answer.data) {
                    then(CatalogRecord(*answer.data));
                } else if (missing) {
                    // A refusal's message is already on screen.
                    missing(!answer.succeeded() && answer.message && !answer.message->isEmpty());
                }
            });
        };
        operations.store = [storeCall](const RestClient& rest, const CatalogBody& body, const QObject* context,
                                       Saved then, Done failed) {
            (rest.*storeCall)(bodyOf<StoreBody>(body))
                .then(context, [then = std::move(then), failed](const ResponseData<Stored>& answer) {
                    saved(answer, then, failed);
                }, failed);
        };
        operations.update = [updateCall](const RestClient& rest, const RecordId& id, const CatalogBody& body,
                                         const QObject* context, Saved then, Done failed) {
            (rest.*updateCall)(argument<Id>(id), bodyOf<UpdateBody>(body))
                .then(context, [then = std::move(then), failed](const ResponseData<Updated>& answer) {
                    saved(answer, then, failed);
                }, failed);
        };
        operations.remove = [removeCall](const RestClient& rest, const RecordId& id, const QObject* context,
                                         Done then) {
            (rest.*removeCall)(argument<Id>(id)).then(context, [then = std::move(then)](const ResponseData<Removed>&) {
                then();
            });
        };
        return operations;
    }

    // Whether an answer that did not say "success" true came with a message: the one thing the
    // user was told of it. Without one the user must still hear that nothing was saved.
    template <class Data> static bool refusedSilently(const ResponseData<Data>& answer)
    {
        return !answer.succeeded() && (!answer.message || answer.message->isEmpty());
    }

private:
    template <class Data> static void saved(const ResponseData<Data>& answer, const Saved& then, const Done& failed)
    {
        if (refusedSilently(answer)) {
            if (failed) {
                failed();
            }
            return;
        }
        then(answer.succeeded(), dataOf(answer));
    }

    template <class Id> static std::decay_t<Id> argument(const RecordId& id)
    {
        if constexpr (std::is_integral_v<std::decay_t<Id>>) {
            // A member's ids are all of one kind: a numbered member never holds a text id.
            return id.number().value_or(0);
        } else {
            return id.toString();
        }
    }

    template <class Body> static Body bodyOf(const CatalogBody& body)
    {
        if constexpr (std::is_same_v<Body, FormBody>) {
            return body.asForm();
        } else {
            return body.fields;
        }
    }

    template <class Data> static QJsonValue dataOf(const ResponseData<Data>& answer)
    {
        if (!answer.data) {
            return QJsonValue(QJsonValue::Null);
        }
        if constexpr (std::is_same_v<Data, QJsonValue>) {
            return *answer.data;
        } else {
            return QJsonObject{{QStringLiteral("id"), RecordId(answer.data->id).toJson()}};
        }
    }
};
