/*
 * Builds up a request step by step and turns its query and form values into text. The with...
 * methods change the request in place and return it, so calls chain; queries and headers add up in
 * call order, and a repeated name is kept twice.
 */
#include "repository/http/http_request.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

HttpRequest& HttpRequest::withQuery(const QueryItems& items)
{
    query += items;
    return *this;
}

HttpRequest& HttpRequest::withHeader(const QByteArray& name, const QByteArray& value)
{
    headers.append({name, value});
    return *this;
}

HttpRequest& HttpRequest::withJson(const QJsonValue& value)
{
    body = Body::Json;
    json = value;
    return *this;
}

// Sets the one body kind, so of withJson and withForm the later call decides.
HttpRequest& HttpRequest::withForm(const FormBody& value)
{
    body = Body::Form;
    form = value;
    return *this;
}

// Numbers take the shortest digits that read back the same, so 12.5 goes as "12.5".
QString HttpRequest::valueText(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    default:
        return value.toString();
    }
}

// Null yields no text, unlike an empty string; a list goes as compact JSON, such as [1,2].
std::optional<QString> HttpRequest::fieldText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return std::nullopt;
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    }
    return std::nullopt;
}
