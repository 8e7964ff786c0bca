/*
 * Computes the figures behind the order reports from lists already fetched: totals per waiter,
 * order and product lines, department sections, takings per day and the sheets for export. These
 * are free functions that keep no state, so the same input with the same settings gives the same
 * figures. The sheets are built from the results of the other functions, such as EarningsSummary
 * or DepartmentSection, and hold raw numbers where the screen rows hold formatted text.
 */
#include "features/reports/order_report/order_figures.h"

#include "utils/formats.h"

#include <QHash>

// The division takes out a surcharge already contained in the sum. With a sum of 1100, percent 10
// and waiterPercent 5 it gives 1100 / 110 * 5 = 50, which is 5% of the 1000 before the surcharge.
// Without waiterPercent the share is 0.
double waiterShare(double sum, std::optional<double> percent, std::optional<double> waiterPercent)
{
    return sum / (100 + percent.value_or(0)) * waiterPercent.value_or(0);
}

EarningsSummary summarizeEarnings(const QList<Orders>& orders, std::optional<double> percent,
                                  std::optional<double> waiterPercent)
{
    EarningsSummary summary;
    // Maps a user id to an index in summary.waiters. An index stays right when append moves the
    // list's storage, where a pointer would not.
    QHash<QString, qsizetype> rowOfUser;
    for (const Orders& order : orders) {
        summary.terminal += order.price.terminal;
        summary.total += order.price.sum;
        auto row = rowOfUser.constFind(order.user.uuid);
        // The first order of a user creates the row and gives it its name. Orders of 100 for A, 50
        // for B and 30 for A end as A 130, B 50.
        if (row == rowOfUser.cend()) {
            row = rowOfUser.insert(order.user.uuid, summary.waiters.size());
            summary.waiters.append(WaiterEarnings{order.user.uuid, order.user.firstName});
        }
        WaiterEarnings& waiter = summary.waiters[*row];
        waiter.sum += order.price.sum;
        waiter.terminal += order.price.terminal;
    }
    for (WaiterEarnings& waiter : summary.waiters) {
        // Shares wait for the end of the pass because they depend on each waiter's full sum.
        waiter.share = waiterShare(waiter.sum, percent, waiterPercent);
    }
    return summary;
}

QString waiterPercentHeading(std::optional<double> waiterPercent)
{
    return formats::decimalText(waiterPercent.value_or(0)) + QLatin1Char('%');
}

QStringList waiterRow(const WaiterEarnings& waiter)
{
    return {waiter.name, formats::formattedNumber(waiter.cash()), formats::formattedNumber(waiter.terminal),
            formats::formattedNumber(waiter.sum), formats::formattedNumber(waiter.share)};
}

QList<Orders> ordersOfUser(const QList<Orders>& orders, const QString& userId)
{
    QList<Orders> mine;
    for (const Orders& order : orders) {
        if (order.user.uuid == userId) {
            mine.append(order);
        }
    }
    return mine;
}

QList<OrderLine> orderLines(const QList<Orders>& orders, const QList<Tables>& tables, const QString& lang)
{
    QHash<int, QString> tableNames;
    for (const Tables& table : tables) {
        // A known table without a name in this language is stored with an empty text, so its order
        // shows blank; the "0" below appears only for an id that is not in the list.
        tableNames.insert(table.id, table.getProp(QStringLiteral("name_") + lang).value_or(QString()));
    }
    QList<OrderLine> lines;
    int position = 0;
    for (const Orders& order : orders) {
        lines.append({QString::number(++position) + QStringLiteral(".  ") + order.user.firstName,
                      formats::formattedNumber(order.price.sum),
                      formats::dateDotTimeFormat(order.createdAt.value_or(QString()), true),
                      tableNames.value(order.tableId, QStringLiteral("0"))});
    }
    return lines;
}

QList<ProductLine> productLines(const QList<OrderProducts>& lines)
{
    QList<ProductLine> shown;
    for (const OrderProducts& line : lines) {
        if (!line.product) {
            continue;
        }
        // The position comes from the lines listed so far, so skipping one leaves no gap: if the
        // second of three lines has no product, the others are numbered 1 and 2.
        const QString name = line.product->name.value_or(QString());
        shown.append({line.product->id, name, line.amount,
                      {QString::number(shown.size() + 1), name, formats::decimalText(line.amount)}});
    }
    return shown;
}

QList<DepartmentSection> departmentSections(const QList<Department>& departments,
                                            const QList<OrderProducts>& lines, std::optional<int> chosen,
                                            const QString& lang)
{
    QList<DepartmentSection> sections;
    for (const Department& department : departments) {
        // The section is made before the choice is checked, so a department that was not chosen
        // still appears, with no lines.
        DepartmentSection section{department, department.getProp(QStringLiteral("name_") + lang).value_or(QString()), {}};
        if (!chosen || *chosen == department.id) {
            QList<OrderProducts> own;
            for (const OrderProducts& line : lines) {
                if (line.product && line.product->department && line.product->department->id == department.id) {
                    own.append(line);
                }
            }
            // Only this department's lines are passed on, so numbering starts at 1 in each
            // section.
            section.lines = productLines(own);
        }
        sections.append(section);
    }
    return sections;
}

QList<QVariantList> earningsSheet(const EarningsSummary& summary, const QString& percentHeading)
{
    QList<QVariantList> rows{{QStringLiteral("Ответственный"), QStringLiteral("Наличные"), QStringLiteral("Терминал"),
                              QStringLiteral("Сумма"), percentHeading}};
    for (const WaiterEarnings& waiter : summary.waiters) {
        rows.append({waiter.name, waiter.cash(), waiter.terminal, waiter.sum, waiter.share});
    }
    // The total row ends after the sum, one cell short of the header, as no total share is
    // computed.
    rows.append({QStringLiteral("Итого"), summary.cash(), summary.terminal, summary.total});
    return rows;
}

QList<QVariantList> productsSheet(const QList<ProductLine>& lines)
{
    QList<QVariantList> rows{{QStringLiteral("№"), QStringLiteral("Продукт"), QStringLiteral("Количество")}};
    int position = 0;
    for (const ProductLine& line : lines) {
        rows.append({++position, line.name, line.amount});
    }
    return rows;
}

QList<QVariantList> departmentsSheet(const QList<DepartmentSection>& sections)
{
    QList<QVariantList> rows{
        {QStringLiteral("Отдел"), QStringLiteral("№"), QStringLiteral("Продукт"), QStringLiteral("Количество")}};
    for (const DepartmentSection& section : sections) {
        // This also covers departments left out by the choice: each of them adds a row with
        // nothing but its title.
        if (section.lines.isEmpty()) {
            rows.append({section.title});
        }
        int position = 0;
        for (const ProductLine& line : section.lines) {
            rows.append({section.title, ++position, line.name, line.amount});
        }
    }
    return rows;
}

QList<DayEarnings> earningsByDay(const QList<Orders>& orders, const DateTimeRange& period)
{
    const QDate first = period.start.toLocalTime().date();
    const QDate last = period.end.toLocalTime().date();
    QList<DayEarnings> days;
    // An unreadable or reversed period gives an empty list, not an error.
    if (!first.isValid() || !last.isValid() || first > last) {
        return days;
    }
    // Both ends are included and no day is skipped, so a day's place in the list equals its
    // distance from the first day.
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        days.append({day});
    }
    for (const Orders& order : orders) {
        const std::optional<QDateTime> created = formats::timeZoneParse(order.createdAt.value_or(QString()));
        if (!created) {
            continue;
        }
        // For a period from Monday to Wednesday there are three slots: a Wednesday order gets
        // index 2, while a Thursday one gets 3 and is left out, as is a Sunday one before it with
        // -1.
        const qint64 index = first.daysTo(created->date());
        if (index < 0 || index >= days.size()) {
            continue;
        }
        days[index].cash += order.price.sum - order.price.terminal;
        days[index].terminal += order.price.terminal;
    }
    return days;
}
