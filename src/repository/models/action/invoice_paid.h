#pragma once

#include <QJsonObject>

class JsonValue;

// The answer to an invoice payment: only its id is kept, the rest is checked.
struct InvoicePaid {
    int id = 0;

    static InvoicePaid read(const JsonValue& value);
    static InvoicePaid fromJson(const QJsonObject& json);
};
