#pragma once

#include "repository/models/report/orders.h"

#include <QDateTime>
#include <QString>

#include <optional>

// The receipt of an order as one HTML document, 576 pixels wide, in Russian as the printed
// receipts are. Every text that came from the services is escaped.
class ReceiptDocument {
public:
    // Printed is the time shown as "Распечатано"; waiterPercent the company's service percent,
    // taken when the order carries none.
    static QString getReceiptContent(const Orders& order, const QDateTime& printed,
                                     std::optional<double> waiterPercent);

    // What the receipt's footer shows.
    struct Totals {
        double items = 0;
        std::optional<double> servicePercent;  // only for a waiter's order
        double service = 0;
        double total = 0;
    };
    static Totals totals(const Orders& order, std::optional<double> waiterPercent);

    static constexpr int width = 576;
};
