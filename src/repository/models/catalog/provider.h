#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

class JsonValue;

// A supplier the warehouse receives goods from.
struct Provider {
    int id = 0;
    QString nameUz;
    QString nameRu;
    QString nameEn;
    std::optional<QString> phone;
    std::optional<QString> address;
    std::optional<QString> description;

    static Provider read(const JsonValue& value);
    static Provider fromJson(const QJsonObject& json);
    // "id", "name_uz", "name_ru", "name_en", "phone", "address", "description".
    QJsonObject toJson() const;
    std::optional<QString> getProp(const QString& key) const;

    bool operator==(const Provider&) const = default;
};
