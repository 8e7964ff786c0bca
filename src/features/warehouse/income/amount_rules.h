#pragma once

#include <QString>

#include <optional>
#include <utility>

// What the amount dialogs of the income pages accept. Zero passes; a refused text keeps the
// dialog open without a message.
namespace amount_rules {

// A decimal number typed with a point.
std::optional<double> amount(const QString& text);
// A whole number: a point in it is refused.
std::optional<qint64> price(const QString& text);

} // namespace amount_rules

// The transfer amount against a balance: over it only when greater (equal is allowed). A text
// that does not read as a number (the empty one) leaves the state as it was.
class TransferAmountCheck {
public:
    explicit TransferAmountCheck(double balance) : balance_(balance) {}

    double balance() const { return balance_; }
    bool isOver() const { return over_; }
    void edited(const QString& text);
    // The amount to confirm, or none while it is refused.
    std::optional<double> confirm(const QString& text) const;

private:
    double balance_;
    bool over_ = false;
};
