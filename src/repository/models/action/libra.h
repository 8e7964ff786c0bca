#pragma once

#include <QJsonObject>
#include <QString>

class JsonValue;

// A label scale the workstation sends products to.
struct Libra {
    QString name;
    QString ip;

    static Libra read(const JsonValue& value);
    static Libra fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    // How a scale reads in lists: the name, ": " and the address.
    QString toString() const;

    bool operator==(const Libra&) const = default;
};
