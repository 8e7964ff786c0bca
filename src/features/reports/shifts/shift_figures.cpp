/*
 * Works out what the shift cards, the expenses page and the spreadsheets show, without widgets or
 * requests of its own. Money starts as the shift's JSON object, is read into ShiftMoney and goes
 * from there into card rows or sheet rows, so both rest on the same figures. The other functions
 * choose the period and the expenses that belong to a shift. Cards get formatted text, while the
 * sheets keep money as numbers.
 */
#include "features/reports/shifts/shift_figures.h"

#include "features/reports/period/report_period.h"
#include "utils/formats.h"

namespace {

// The text " 1500.5 " reads as 1500.5; a text that is no number, a null or a missing value reads
// as 0, so one bad field does not spoil the others.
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

// A missing open or closed part becomes an empty object, whose values then read as 0. The discount
// and wasted values sit beside the two parts, not inside them.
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

// Cash is the sum less the terminal: 1000 with 300 by terminal gives 700. With a discount of 50
// and 200 wasted, on hand is 1000 − 50 − 200 = 750, the terminal's share included.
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

// The language picks the property, so "ru" reads name_ru; a missing translation gives an empty
// text.
QString shiftBranchName(const Shifts& shift, const QString& lang)
{
    if (!shift.user.branch) return {};
    return shift.user.branch->getProp(QStringLiteral("name_") + lang).value_or(QString());
}

std::optional<QueryItems> wasteQuery(const Shifts& shift, const QDateTime& now)
{
    if (!shift.user.branch) return std::nullopt;
    // closedAt may be absent or an empty text; both count as a shift still open, and the window
    // then ends at now.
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

QList<QVariantList> shiftsSheet(const QList<Shifts>& shifts, const QString& lang)
{
    QList<QVariantList> rows{{QStringLiteral("Филиал"), QStringLiteral("Ответственный"), QStringLiteral("Открыта"),
                              QStringLiteral("Закрыто"), QStringLiteral("Нал."), QStringLiteral("Терм."),
                              QStringLiteral("Сумма"), QStringLiteral("Скидки"), QStringLiteral("Расходы"),
                              QStringLiteral("Сумма на руки")}};
    for (const Shifts& shift : shifts) {
        const ShiftMoney money = ShiftMoney::fromEarned(shift.earned);
        // The cells match the ten headings above by position alone, so a new column has to go in
        // at the same place in both.
        rows.append({shiftBranchName(shift, lang), shift.user.firstName,
                     formats::dateDotTimeFormat(shift.openedAt, true),
                     formats::dateDotTimeFormat(shift.closedAt.value_or(QString()), true),
                     money.closedSum - money.closedTerminal, money.closedTerminal, money.closedSum, money.discount,
                     money.wasted, money.onHand()});
    }
    return rows;
}

QList<QVariantList> expensesSheet(const QList<Waste>& expenses)
{
    QList<QVariantList> rows{{QStringLiteral("№"), QStringLiteral("Комментарий"), QStringLiteral("Сумма")}};
    int position = 0;
    for (const Waste& expense : expenses) {
        rows.append({++position, expense.comment, expense.amount});
    }
    return rows;
}

// Each end falls back to now on its own when its text gives no time.
DateTimeRange shiftPeriod(const Shifts& shift, const QDateTime& now)
{
    const std::optional<QDateTime> opened = formats::timeZoneParse(shift.openedAt);
    const std::optional<QDateTime> closed = formats::timeZoneParse(shift.closedAt.value_or(QString()));
    return DateTimeRange{opened.value_or(now), closed.value_or(now)};
}
