#pragma once

#include "repository/http/http_request.h"
#include "repository/models/report/shifts.h"
#include "repository/models/report/waste.h"
#include "utils/forms/date_time_range.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantList>

#include <optional>

// The money of a shift, read from its "earned" object. Every value may come as a number or as a
// numeric text; anything else counts as 0.
struct ShiftMoney {
    double openSum = 0;
    double openTerminal = 0;
    double closedSum = 0;
    double closedTerminal = 0;
    double discount = 0;
    double wasted = 0;

    static ShiftMoney fromEarned(const QJsonObject& earned);
    // The company's own "on hand" figure: closed sum − discount − wasted.
    double onHand() const { return closedSum - discount - wasted; }
};

// A row of a shift card: its label and the "Открыто" and "Закрыто" cells ("" where the row has
// no open figure).
struct ShiftCardRow {
    QString label;
    QString open;
    QString closed;
};

QList<ShiftCardRow> shiftCardRows(const ShiftMoney& money);

// The name of the branch of the shift's user; empty for a user without a branch.
QString shiftBranchName(const Shifts& shift, const QString& lang);

// The query of the shift's expenses: its branch, and its opening to its closing in local time
// (to now for a shift still open). None for a user without a branch: there is nothing to ask.
std::optional<QueryItems> wasteQuery(const Shifts& shift, const QDateTime& now = QDateTime::currentDateTime());

// The service answers every expense of the branch in the window, so the expenses of other
// shifts that overlap this one come along; only the shift's own user's remain.
QList<Waste> expensesOfShift(const QList<Waste>& expenses, const Shifts& shift);

// An expense's line: position, comment, amount as a plain real ("1500.0").
QStringList expenseLine(int position, const Waste& expense);

// The shifts of a period as the spreadsheet export writes them: branch, user, opening and closing
// in local time, then the "Закрыто" figures as numbers.
QList<QVariantList> shiftsSheet(const QList<Shifts>& shifts, const QString& lang);
QList<QVariantList> expensesSheet(const QList<Waste>& expenses);

// A shift's opening to its closing (to now while open), in local time: the period of its
// expenses' export.
DateTimeRange shiftPeriod(const Shifts& shift, const QDateTime& now = QDateTime::currentDateTime());

Q_DECLARE_METATYPE(QList<Waste>)
Q_DECLARE_METATYPE(Shifts)
