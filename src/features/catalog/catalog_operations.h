#pragma once

#include "features/catalog/catalog_record.h"
#include "repository/rest_client.h"

#include <QJsonObject>
#include <QList>

#include <functional>
#include <optional>

// A member's five server operations with the record type taken out, so that one controller can
// call any member's. Each continuation runs bound to the context, and only when the call was not
// abandoned (a refused or failed call stops there, as every server call of the program does).
struct CatalogOperations {
    using Done = std::function<void()>;

    std::function<void(const RestClient&, const QObject* context, std::function<void(QList<CatalogRecord>)>)> list;
    std::function<void(const RestClient&, int id, const QObject* context, std::function<void(CatalogRecord)>)> one;
    std::function<void(const RestClient&, const QJsonObject& body, const QObject* context, Done)> store;
    std::function<void(const RestClient&, int id, const QJsonObject& body, const QObject* context, Done)> update;
    std::function<void(const RestClient&, int id, const QObject* context, Done)> remove;

    template <class Record, class Removed>
    static CatalogOperations of(RestCall<QList<Record>> (RestClient::*listCall)() const,
                                RestCall<Record> (RestClient::*oneCall)(int) const,
                                RestCall<Record> (RestClient::*storeCall)(const QJsonObject&) const,
                                RestCall<Record> (RestClient::*updateCall)(int, const QJsonObject&) const,
                                RestCall<Removed> (RestClient::*removeCall)(int) const)
    {
        CatalogOperations operations;
        operations.list = [listCall](const RestClient& rest, const QObject* context,
                                     std::function<void(QList<CatalogRecord>)> then) {
            (rest.*listCall)().then(context, [then = std::move(then)](const ResponseData<QList<Record>>& answer) {
                // An answer without a list shows an empty one rather than keeping the spinner.
                QList<CatalogRecord> records;
                for (const Record& record : answer.data.value_or(QList<Record>{})) {
                    records.append(CatalogRecord(record));
                }
                then(std::move(records));
            });
        };
        operations.one = [oneCall](const RestClient& rest, int id, const QObject* context,
                                   std::function<void(CatalogRecord)> then) {
            (rest.*oneCall)(id).then(context, [then = std::move(then)](const ResponseData<Record>& answer) {
                // Nothing to show without the record; the refusal's message is already on screen.
                if (answer.data) {
                    then(CatalogRecord(*answer.data));
                }
            });
        };
        // The answers to writes are not read: a refusal shows its message and the page goes on.
        operations.store = [storeCall](const RestClient& rest, const QJsonObject& body, const QObject* context,
                                       Done then) {
            (rest.*storeCall)(body).then(context, [then = std::move(then)](const ResponseData<Record>&) { then(); });
        };
        operations.update = [updateCall](const RestClient& rest, int id, const QJsonObject& body,
                                         const QObject* context, Done then) {
            (rest.*updateCall)(id, body).then(context,
                                              [then = std::move(then)](const ResponseData<Record>&) { then(); });
        };
        operations.remove = [removeCall](const RestClient& rest, int id, const QObject* context, Done then) {
            (rest.*removeCall)(id).then(context, [then = std::move(then)](const ResponseData<Removed>&) { then(); });
        };
        return operations;
    }
};
