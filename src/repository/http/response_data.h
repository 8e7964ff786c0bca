#pragma once

#include "repository/json/json_fields.h"
#include "repository/json/json_value.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

// The members every answer of the services and of the device agent carries around its payload.
struct Envelope {
    std::optional<bool> success;
    std::optional<QString> message;
    std::optional<QJsonObject> errors; // field name to a list of messages; read from refusals only

    // Throws JsonReadError when the answer is not an object or a member has the wrong type.
    static Envelope read(const JsonValue& root);
};

// How an operation's payload is read: a record, a list of records, or the raw JSON value.
template <class T> struct PayloadReader {
    static T read(const JsonValue& data) { return T::read(data); }
};

template <class T> struct PayloadReader<QList<T>> {
    static QList<T> read(const JsonValue& data) { return JsonFields::readList<T>(data, "data"); }
};

template <> struct PayloadReader<QJsonValue> {
    static QJsonValue read(const JsonValue& data) { return data.toQJsonValue(); }
};

// An answer with its payload read as T. When "success" is false the payload is not read at all
// (a refused request carries no data worth trusting); otherwise a null or missing "data" is none.
template <class T> struct ResponseData {
    std::optional<T> data;
    std::optional<bool> success;
    std::optional<QString> message;
    std::optional<QJsonObject> errors;

    bool succeeded() const { return success.value_or(false); }

    static ResponseData read(const JsonValue& root)
    {
        const Envelope envelope = Envelope::read(root);
        ResponseData response{std::nullopt, envelope.success, envelope.message, envelope.errors};
        if (envelope.success == std::optional<bool>(false)) {
            return response;
        }
        const auto data = root.member("data");
        if (data && !data->isNull()) {
            response.data = PayloadReader<T>::read(*data);
        }
        return response;
    }

    static ResponseData fromJson(const QJsonObject& json)
    {
        const JsonDocument document = JsonDocument::fromQJson(json);
        return read(document.root());
    }
};
