#pragma once

#include "repository/models/catalog/filial.h"
#include "repository/models/catalog/product.h"

#include <QJsonObject>
#include <QString>

class JsonValue;

// A product on a branch's menu, with its price there and its category.
struct Menu {
    int id = 0;
    Product product;
    int departmentId = 0;
    double price = 0;
    Filial filial;
    int menuCategoryId = 0;
    QString status;

    static Menu read(const JsonValue& value);
    static Menu fromJson(const QJsonObject& json);
    // {"product_id", "department_id", "price", "menu_category_id", "type", "filial_id", "status"}.
    QJsonObject toJson() const;
};
