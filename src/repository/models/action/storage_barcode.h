#pragma once

#include "repository/models/action/storage.h"

#include <QJsonObject>
#include <QString>

class JsonValue;

// The answer of the barcode search over the warehouse: the balance the barcode belongs to.
struct StorageBarcode {
    int id = 0;
    QString barcode;
    QString amount; // as the server writes it
    Storage storage;

    static StorageBarcode read(const JsonValue& value);
    static StorageBarcode fromJson(const QJsonObject& json);
};
