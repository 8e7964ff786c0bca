#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

class JsonValue;

// A department of the kitchen or the shop, with the printer its orders go to.
struct Department {
    int id = 0;
    std::optional<QString> printer;
    QString nameUz;
    QString nameEn;
    QString nameRu;
    std::optional<QString> name;
    int filialId = 0;

    static Department read(const JsonValue& value);
    static Department fromJson(const QJsonObject& json);
    // "id", "printer", "name_uz", "name_en", "name_ru", "filial_id".
    QJsonObject toJson() const;
    std::optional<QString> getProp(const QString& key) const;

    bool operator==(const Department&) const = default;
};
