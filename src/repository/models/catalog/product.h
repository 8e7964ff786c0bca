#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// A product or a stuff (type 1 is a stuff, 2 a product).
struct Product {
    int id = 0;
    QString nameUz;
    QString nameRu;
    QString nameEn;
    std::optional<QString> name;
    std::optional<double> price;
    QJsonValue department;   // kept as received until the department record reads it
    QJsonValue measurement;  // kept as received until the measure record reads it
    std::optional<QString> image;
    std::optional<QString> barcode;
    int type = 1;
    std::optional<QString> ikpuCode;
    bool itemsConsumption = false;

    static Product fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    std::optional<QString> getProp(const QString& key) const;
};
