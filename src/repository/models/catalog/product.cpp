#include "repository/models/catalog/product.h"

#include "repository/models/json_read_error.h"

#include <QJsonArray>

namespace {

QString textOrEmpty(const QJsonObject& json, const char* key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

std::optional<QString> optionalText(const QJsonObject& json, const char* key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (value.isString()) {
        return value.toString();
    }
    if (value.isDouble()) {
        return QString::number(value.toDouble(), 'g', 17);
    }
    return std::nullopt;
}

// Servers send prices as numbers or as text; both read the same, anything else is none.
std::optional<double> realFromText(const QJsonValue& value)
{
    if (value.isDouble()) {
        return value.toDouble();
    }
    if (value.isString()) {
        bool ok = false;
        const double parsed = value.toString().trimmed().toDouble(&ok);
        if (ok) {
            return parsed;
        }
    }
    return std::nullopt;
}

}  // namespace

Product Product::fromJson(const QJsonObject& json)
{
    const QJsonValue id = json.value(QStringLiteral("id"));
    if (!id.isDouble()) {
        throw JsonReadError(QStringLiteral("Product: \"id\" must be an integer"));
    }
    Product product;
    product.id = id.toInt();
    product.nameUz = textOrEmpty(json, "name_uz");
    product.nameRu = textOrEmpty(json, "name_ru");
    product.nameEn = textOrEmpty(json, "name_en");
    product.name = optionalText(json, "name");
    product.price = realFromText(json.value(QStringLiteral("price")));
    product.department = json.value(QStringLiteral("department"));
    product.measurement = json.value(QStringLiteral("measurement"));
    product.image = optionalText(json, "image");
    product.barcode = optionalText(json, "barcode");
    if (json.contains(QStringLiteral("type"))) {
        product.type = json.value(QStringLiteral("type")).toInt(1);
    }
    product.ikpuCode = optionalText(json, "ikpu_code");
    product.itemsConsumption = json.value(QStringLiteral("items_consumption")).toBool(false);
    return product;
}

QJsonObject Product::toJson() const
{
    auto orNull = [](const auto& optional) -> QJsonValue {
        return optional ? QJsonValue(*optional) : QJsonValue(QJsonValue::Null);
    };
    QJsonObject json;
    json.insert(QStringLiteral("id"), id);
    json.insert(QStringLiteral("name_uz"), nameUz);
    json.insert(QStringLiteral("name_ru"), nameRu);
    json.insert(QStringLiteral("name_en"), nameEn);
    json.insert(QStringLiteral("price"), orNull(price));
    json.insert(QStringLiteral("measurement"), measurement.isUndefined() ? QJsonValue(QJsonValue::Null) : measurement);
    json.insert(QStringLiteral("department"), department.isUndefined() ? QJsonValue(QJsonValue::Null) : department);
    json.insert(QStringLiteral("image"), orNull(image));
    json.insert(QStringLiteral("attributes"), QJsonArray());
    json.insert(QStringLiteral("type"), type);
    json.insert(QStringLiteral("barcode"), orNull(barcode));
    json.insert(QStringLiteral("ikpu_code"), orNull(ikpuCode));
    json.insert(QStringLiteral("items_consumption"), itemsConsumption);
    return json;
}

std::optional<QString> Product::getProp(const QString& key) const
{
    if (key == QLatin1String("name_uz")) {
        return nameUz;
    }
    if (key == QLatin1String("name_ru")) {
        return nameRu;
    }
    if (key == QLatin1String("name_en")) {
        return nameEn;
    }
    return std::nullopt;
}
