/*
 * Holds a balance as a plain value, with JsonValue only declared because the header needs it just
 * for a reference.
 */
#pragma once

#include "repository/models/catalog/product.h"

#include <QJsonObject>

#include <optional>

class JsonValue;

// A stock balance of a branch.
struct FilialStorage {
    int id = 0;
    std::optional<Product> product;
    int type = 0;
    double amount = 0;
    double defaultAmount = 0;

    static FilialStorage read(const JsonValue& value);
    static FilialStorage fromJson(const QJsonObject& json);
};
