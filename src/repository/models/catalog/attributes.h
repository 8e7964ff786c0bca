#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class JsonValue;

// One value of a product attribute ("XL", "red").
struct AttributeValue {
    int id = 0;
    QString name;

    static AttributeValue read(const JsonValue& value);
    static AttributeValue fromJson(const QJsonObject& json);

    bool operator==(const AttributeValue&) const = default;
};

// A product attribute such as a size or a colour, with its values when the server sent them.
struct Attributes {
    int id = 0;
    QString name;
    std::optional<QList<AttributeValue>> values;

    static Attributes read(const JsonValue& value);
    static Attributes fromJson(const QJsonObject& json);

    bool operator==(const Attributes&) const = default;
};
