#pragma once

#include "repository/models/action/stock_balance.h"
#include "repository/models/catalog/attributes.h"
#include "repository/models/catalog/department.h"
#include "repository/models/catalog/measure.h"
#include "repository/models/catalog/product_structure.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class JsonValue;

// A product or a stuff: type 1 is a stuff (semi-finished goods), 2 a product.
struct Product {
    int id = 0;
    QString nameUz;
    QString nameRu;
    QString nameEn;
    std::optional<QString> name;
    std::optional<double> price;
    // Shared with the other products of the same answer that name the same department and unit.
    std::shared_ptr<const Department> department;
    std::shared_ptr<const Measure> measure;
    std::optional<QString> image;
    std::optional<QString> barcode;
    // The stock balance sent along by some lists.
    std::optional<StockBalance> storage;
    std::optional<QList<ProductStructure>> structure;
    int type = 1;
    QList<Attributes> attributes;
    std::optional<QString> ikpuCode;
    bool itemsConsumption = false;

    static Product read(const JsonValue& value);
    static Product fromJson(const QJsonObject& json);
    // Writes "id", "name_uz", "name_ru", "name_en", "price", "measurement", "department",
    // "image", "attributes" (always empty), "type", "barcode", "ikpu_code", "items_consumption";
    // storage and structure are not written.
    QJsonObject toJson() const;
    std::optional<QString> getProp(const QString& key) const;
};

// Lists of 100,000 products grow by moving memory, not product by product.
Q_DECLARE_TYPEINFO(Product, Q_RELOCATABLE_TYPE);
