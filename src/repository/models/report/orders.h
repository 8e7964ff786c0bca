/*
 * Keeps an order as plain values: user, money and lines are members, so a copy carries them all.
 */
#pragma once

#include "repository/models/catalog/user.h"
#include "repository/models/report/order_items.h"
#include "repository/models/report/order_price.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class JsonValue;

// An order of the point of sale.
struct Orders {
    int id = 0;
    int num = 0;
    User user;
    OrderPrice price;
    std::optional<QString> comment;
    int tableId = 0;
    QList<OrderItems> items;
    // The server's text as it came, not parsed into a date.
    std::optional<QString> createdAt;

    static Orders read(const JsonValue& value);
    static Orders fromJson(const QJsonObject& json);
};
