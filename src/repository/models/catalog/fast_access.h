#pragma once

#include "repository/models/catalog/filial.h"
#include "repository/models/catalog/product.h"

#include <QJsonObject>

#include <optional>

class JsonValue;

// A quick-sale button of a branch's sales terminals.
struct FastAccess {
    std::optional<int> id;
    Filial filial;
    Product product;

    static FastAccess read(const JsonValue& value);
    static FastAccess fromJson(const QJsonObject& json);
};
