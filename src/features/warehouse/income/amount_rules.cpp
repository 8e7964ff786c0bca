/*
 * Turns typed amounts and prices into optional numbers and checks a transfer amount against its
 * balance.
 */
#include "features/warehouse/income/amount_rules.h"

namespace amount_rules {

std::optional<double> amount(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && !text.trimmed().isEmpty() ? std::optional(value) : std::nullopt;
}

std::optional<qint64> price(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace amount_rules

void TransferAmountCheck::edited(const QString& text)
{
    // With a balance of 5, "5" gives false and "5.5" gives true; clearing the field after "5.5"
    // keeps true.
    if (const auto value = amount_rules::amount(text)) {
        over_ = *value > balance_;
    }
}

std::optional<double> TransferAmountCheck::confirm(const QString& text) const
{
    // Parsed afresh, because over_ may still describe an earlier text.
    const auto value = amount_rules::amount(text);
    if (!value || *value > balance_) {
        return std::nullopt;
    }
    return value;
}
