#pragma once

#include "repository/models/catalog/filial.h"
#include "repository/models/catalog/product.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class JsonValue;

// One line of a transfer to a branch.
struct InvoiceFilialItems {
    int id = 0;
    Product product;
    double amount = 0;

    static InvoiceFilialItems read(const JsonValue& value);
    static InvoiceFilialItems fromJson(const QJsonObject& json);
};

// A transfer of goods from the central warehouse to a branch.
struct InvoiceFilial {
    Filial filial;
    int id = 0;
    QString createdAt;
    double totalSum = 0;
    std::optional<QList<InvoiceFilialItems>> filialInvoiceItems;
    std::optional<bool> accept;

    static InvoiceFilial read(const JsonValue& value);
    static InvoiceFilial fromJson(const QJsonObject& json);
};
