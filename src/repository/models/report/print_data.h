#pragma once

#include "repository/models/catalog/department.h"
#include "repository/models/report/order_items.h"
#include "repository/models/report/orders.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class JsonValue;

// A print job of the kitchen printers; errorTime is set when printing failed.
struct PrintData {
    Orders order;
    Department department;
    QList<OrderItems> items;
    QString createdAt;
    std::optional<QString> errorTime;

    static PrintData read(const JsonValue& value);
    static PrintData fromJson(const QJsonObject& json);
    // "PrintData(order: ..., department: ..., items: ..., createdAt: ..., errorTime: ...)".
    QString toString() const;
};
