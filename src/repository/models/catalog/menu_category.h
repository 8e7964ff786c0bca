#pragma once

#include "repository/models/catalog/filial.h"

#include <QJsonObject>
#include <QString>

#include <optional>

class JsonValue;

// A category of a branch's menu, with its picture.
struct MenuCategory {
    int id = 0;
    QString nameUz;
    QString nameRu;
    QString nameEn;
    Filial filial;
    std::optional<QString> image;

    static MenuCategory read(const JsonValue& value);
    static MenuCategory fromJson(const QJsonObject& json);
    // "id", "name_uz", "name_ru", "name_en", "filial_id", "image".
    QJsonObject toJson() const;
    std::optional<QString> getProp(const QString& key) const;
};
