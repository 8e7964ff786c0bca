#include "features/reports/shifts/shift_figures.h"

#include "features/reports/period/report_period.h"
#include "utils/formats.h"

namespace {

double realOf(const QJsonValue& value)
{
    if (value.isDouble()) return value.toDouble();
    if (value.isString()) {
        bool ok = false;
        const double read = value.toString().trimmed().toDouble(&ok);
        return ok ? read : 0;
    }
    return 0;
}

}  // namespace

ShiftMoney ShiftMoney::fromEarned(const QJsonObject& earned)
{
    const QJsonObject open = earned.value(QStringLiteral("open")).toObject();
    const QJsonObject closed = earned.value(QStringLiteral("closed")).toObject();
    ShiftMoney money;
    money.openSum = realOf(open.value(QStringLiteral("sum")));
    money.openTerminal = realOf(open.value(QStringLiteral("terminal")));
    money.closedSum = realOf(closed.value(QStringLiteral("sum")));
    money.closedTerminal = realOf(closed.value(QStringLiteral("terminal")));
    money.discount = realOf(earned.value(QStringLiteral("discount")));
    money.wasted = realOf(earned.value(QStringLiteral("wasted")));
    return money;
}

QList<ShiftCardRow> shiftCardRows(const ShiftMoney& money)
{
    const auto n = [](double value) { return formats::formattedNumber(value); };
    return {
        {QStringLiteral("Нал.:"), n(money.openSum - money.openTerminal), n(money.closedSum - money.closedTerminal)},
        {QStringLiteral("Терм.:"), n(money.openTerminal), n(money.closedTerminal)},
        {QStringLiteral("Сумма:"), n(money.openSum), n(money.closedSum)},
        {QStringLiteral("Скидки:"), QString(), n(money.discount)},
        {QStringLiteral("Расходы:"), QString(), n(money.wasted)},
        {QStringLiteral("Сумма на руки:"), QString(), n(money.onHand())},
    };
}

QString shiftBranchName(const Shifts& shift, const QString& lang)
{
    if (!shift.user.branch) return {};
    return shift.user.branch->getProp(QStringLiteral("name_") + lang).value_or(QString());
}

std::optional<QueryItems> wasteQuery(const Shifts& shift, const QDateTime& now)
{
    if (!shift.user.branch) return std::nullopt;
    const QString end = shift.closedAt && !shift.closedAt->isEmpty()
                            ? formats::dateDashTimeFormat(*shift.closedAt, true)
                            : report_period::queryTime(now);
    return QueryItems{{QStringLiteral("filial_id"), shift.user.branch->id},
                      {QStringLiteral("start_date"), formats::dateDashTimeFormat(shift.openedAt, true)},
                      {QStringLiteral("end_date"), end}};
}

QList<Waste> expensesOfShift(const QList<Waste>& expenses, const Shifts& shift)
{
    QList<Waste> own;
    for (const Waste& expense : expenses) {
        if (expense.userId == shift.user.uuid) own.append(expense);
    }
    return own;
}

QStringList expenseLine(int position, const Waste& expense)
{
    return {QString::number(position), expense.comment, formats::decimalText(expense.amount)};
}
