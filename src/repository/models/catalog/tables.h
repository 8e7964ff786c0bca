#pragma once

#include "repository/models/catalog/filial.h"

#include <QJsonObject>
#include <QString>

#include <optional>

class JsonValue;

// A table of a café's branch. Its picture address is checked but not kept.
struct Tables {
    int id = 0;
    QString nameUz;
    QString nameRu;
    QString nameEn;
    Filial filial;

    static Tables read(const JsonValue& value);
    static Tables fromJson(const QJsonObject& json);
    std::optional<QString> getProp(const QString& key) const;
};
