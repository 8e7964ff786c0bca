#pragma once

#include "repository/models/catalog/product.h"
#include "repository/models/catalog/provider.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class JsonValue;

// One line of an incoming invoice; its attributes are kept as the server sent them.
struct InvoiceItems {
    int id = 0;
    Product product;
    double price = 0;
    double amount = 0;
    std::optional<QJsonArray> attributes;

    static InvoiceItems read(const JsonValue& value);
    static InvoiceItems fromJson(const QJsonObject& json);
};

// An incoming invoice from a provider.
struct Invoice {
    int id = 0;
    QString createdAt;
    std::optional<Provider> provider;
    double totalSum = 0;
    std::optional<QList<InvoiceItems>> invoiceItems; // none when the list was not sent
    std::optional<bool> accept;
    bool isPaid = false;

    static Invoice read(const JsonValue& value);
    static Invoice fromJson(const QJsonObject& json);
};
