#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// Query parameters in the order they go on the address. Values are texts, numbers or bools.
using QueryItems = QList<QPair<QString, QVariant>>;

// A multipart body: its fields (texts, numbers, bools; nulls are left out) and, when the user
// chose one, the picture sent as the part "image" under its bare file name.
struct FormBody {
    QList<QPair<QString, QJsonValue>> fields;
    QString imagePath;
};

// One request as an operation describes it, before the shared client adds its defaults.
struct HttpRequest {
    enum class Body { None, Json, Form };

    QString operation; // the operation's name, for log lines
    QByteArray method;
    QString url; // base address and path; the path may already hold a "?"
    QueryItems query;
    QList<QPair<QByteArray, QByteArray>> headers;
    Body body = Body::None;
    QJsonValue json; // an object or an array
    FormBody form;
    // Sent without the session's Authorization header (the device agent: a local program).
    bool withoutSession = false;

    HttpRequest& withQuery(const QueryItems& items);
    HttpRequest& withHeader(const QByteArray& name, const QByteArray& value);
    HttpRequest& withJson(const QJsonValue& value);
    HttpRequest& withForm(const FormBody& value);

    // The text a query or form value is sent as.
    static QString valueText(const QVariant& value);
    static std::optional<QString> fieldText(const QJsonValue& value);
};
