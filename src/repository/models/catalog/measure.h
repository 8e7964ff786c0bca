/*
 * Declares the unit record that Product holds through a shared pointer to const.
 */
#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

class JsonValue;

// A measurement unit ("kg", "pcs", ...).
struct Measure {
    int id = 0;
    QString nameUz;
    QString nameRu;
    QString nameEn;
    std::optional<QString> name;

    static Measure read(const JsonValue& value);
    static Measure fromJson(const QJsonObject& json);
    // "id", "name_ru", "name_uz", "name_en".
    QJsonObject toJson() const;
    std::optional<QString> getProp(const QString& key) const;

    // name counts too: two units that differ only in it are unequal, though toJson writes them
    // alike.
    bool operator==(const Measure&) const = default;
};
