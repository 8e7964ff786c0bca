#pragma once

#include "repository/models/catalog/department.h"
#include "repository/models/catalog/tables.h"
#include "repository/models/report/order_products.h"
#include "repository/models/report/orders.h"
#include "utils/forms/date_time_range.h"

#include <QDate>

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

// One waiter's part of a period. Waiters are told apart by their user id: two waiters who share
// a first name are two people and keep their own totals and order lists.
struct WaiterEarnings {
    QString userId;
    QString name;
    double sum = 0;
    double terminal = 0;
    double share = 0;
    double cash() const { return sum - terminal; }
};

struct EarningsSummary {
    double terminal = 0;
    double total = 0;
    QList<WaiterEarnings> waiters; // in the order their first order came
    double cash() const { return total - terminal; }
};

// sum ÷ (100 + percent) × waiterPercent; a missing setting counts as 0.
double waiterShare(double sum, std::optional<double> percent, std::optional<double> waiterPercent);

EarningsSummary summarizeEarnings(const QList<Orders>& orders, std::optional<double> percent,
                                  std::optional<double> waiterPercent);

// The heading of the share column: "5.0%", "0.0%" without the setting.
QString waiterPercentHeading(std::optional<double> waiterPercent);

// The five cells of a waiter's row: name, cash, terminal, sum, share.
QStringList waiterRow(const WaiterEarnings& waiter);

// The orders of one waiter, in the order received.
QList<Orders> ordersOfUser(const QList<Orders>& orders, const QString& userId);

// One line of the order list page.
struct OrderLine {
    QString leading;  // "1.  Ali"
    QString title;    // the sum
    QString subtitle; // the creation time in local time
    QString trailing; // the table's name, "0" when unknown
};

QList<OrderLine> orderLines(const QList<Orders>& orders, const QList<Tables>& tables, const QString& lang);

// A sold product's line: position, name and amount as a plain real ("3.0").
struct ProductLine {
    int productId = 0;
    QString name;
    double amount = 0;
    QStringList cells;
};

// Lines without a product are not listed; positions count the listed lines.
QList<ProductLine> productLines(const QList<OrderProducts>& lines);

// One department of the report by departments with the lines shown under it.
struct DepartmentSection {
    Department department;
    QString title;
    QList<ProductLine> lines;
};

// Every department keeps its heading; lines show only under the chosen one (all with none chosen).
// A line without a product or a department goes under no department.
QList<DepartmentSection> departmentSections(const QList<Department>& departments,
                                            const QList<OrderProducts>& lines, std::optional<int> chosen,
                                            const QString& lang);

// The tables as the spreadsheet exports write them: a header row, then numbers as numbers.
QList<QVariantList> earningsSheet(const EarningsSummary& summary, const QString& percentHeading);
QList<QVariantList> productsSheet(const QList<ProductLine>& lines);
// One row per line under its department's name; a department without lines keeps a row of its own.
QList<QVariantList> departmentsSheet(const QList<DepartmentSection>& sections);

// The period's takings of each local day from the period's first day to its last, empty days
// included; an order's day is its creation time's in local time (the services send UTC). Orders
// without a readable time count on no day.
struct DayEarnings {
    QDate day;
    double cash = 0;
    double terminal = 0;
};
QList<DayEarnings> earningsByDay(const QList<Orders>& orders, const DateTimeRange& period);

Q_DECLARE_METATYPE(QList<Orders>)
