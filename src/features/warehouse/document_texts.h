#pragma once

#include "config/globals.h"

#include <QString>

#include <optional>

struct Product;

// How the warehouse documents (invoices, transfers, counts) write their figures and times.
namespace documents {

// The record's name in the interface language, empty when it has none.
template <class Record> QString interfaceName(const Record& record)
{
    return record.getProp(QStringLiteral("name_") + globals().lang).value_or(QString());
}

// "#,##0.00" with en_US symbols: 1234.5 gives "1,234.50".
QString moneyText(double value);

// The services write UTC time-stamps; the lists show them in local time as "dd.MM.yyyy HH:mm",
// the views and counts as "dd.MM.yyyy HH:mm:ss". A time-stamp that cannot be read shows as sent.
QString listTime(const QString& stamp);
QString fullTime(const QString& stamp);

// The decision on an invoice in the interface language: "accepted", "declined", or "waiting" while
// none was made; what the lists show as an icon, for a spreadsheet.
QString decisionText(const std::optional<bool>& accept);

// The amount in its plain decimal form, a blank and the unit's name (5.0 kg).
QString amountWithUnit(const Product& product, double amount);

} // namespace documents
