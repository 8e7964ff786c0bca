#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

class JsonValue;

// A branch of the company, as the auth service sends it.
struct Filial {
    int id = 0;
    QString nameUz;
    QString nameRu;
    QString nameEng;

    static Filial read(const JsonValue& value);
    static Filial fromJson(const QJsonObject& json);
    // "name_uz", "name_ru" and "name_en" give the names; any other key none.
    std::optional<QString> getProp(const QString& key) const;

    bool operator==(const Filial&) const = default;
};
