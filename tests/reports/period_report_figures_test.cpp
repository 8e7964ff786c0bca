/*
 * Checks the figures behind the period reports, from the sums taken over orders and shifts to the
 * rows written into a spreadsheet. Small builders make orders, lines, departments and branches
 * with just the fields a test needs; the report functions turn them into summaries, sections or
 * text cells, which are compared with figures worked out by hand. The spreadsheet tests go one
 * step further: they write the rows to a temporary file and read them back. Times come in as UTC
 * and are shown in local time, so some expected texts are computed for the machine's zone, while
 * the tests with fixed days or hours are written for UTC+5.
 */
#include "features/reports/order_report/order_figures.h"
#include "features/reports/period/report_export.h"
#include "features/reports/period/report_period.h"
#include "features/reports/shifts/shift_figures.h"
#include "utils/spreadsheet.h"
#include "xlsx_rows.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Two users may get the same first name here and differ by uuid alone, which the grouping tests
// rely on. Without a branch argument the user has none.
User waiter(const QString& uuid, const QString& firstName, std::optional<Filial> branch = {})
{
    User user;
    user.uuid = uuid;
    user.firstName = firstName;
    user.branch = branch;
    return user;
}

Orders order(const User& user, double sum, double terminal, int tableId = 1, const QString& createdAt = {})
{
    Orders o;
    o.user = user;
    o.price.sum = sum;
    o.price.terminal = terminal;
    o.tableId = tableId;
    // With no text given, createdAt keeps its default. earningsByDay is tested with such an order,
    // which belongs to no day.
    if (!createdAt.isEmpty()) o.createdAt = createdAt;
    return o;
}

// An empty productId gives a line without a product, and departmentId is then ignored, since the
// department hangs on the product. The product's name follows its id: 7 becomes "P7".
OrderProducts line(std::optional<int> productId, std::optional<int> departmentId, double amount)
{
    OrderProducts l;
    l.amount = amount;
    if (productId) {
        Product p;
        p.id = *productId;
        p.name = QStringLiteral("P%1").arg(*productId);
        if (departmentId) {
            Department d;
            d.id = *departmentId;
            p.department = std::make_shared<const Department>(d);
        }
        l.product = p;
    }
    return l;
}

Department department(int id, const QString& nameRu)
{
    Department d;
    d.id = id;
    d.nameRu = nameRu;
    return d;
}

Filial branch(int id)
{
    Filial f;
    f.id = id;
    f.nameRu = QStringLiteral("Филиал %1").arg(id);
    return f;
}

// Works out the expected local text from a UTC time with the machine's own zone, so the tests that
// use it hold in any zone.
QString localText(const QString& utcIso, const char* pattern)
{
    QDateTime utc = QDateTime::fromString(utcIso, Qt::ISODate);
    // The text passed in carries no zone and is parsed as local time. This relabels the same clock
    // reading as UTC without shifting it; without it toLocalTime() would change nothing.
    utc.setTimeSpec(Qt::UTC);
    return utc.toLocalTime().toString(QString::fromLatin1(pattern));
}

}  // namespace

class PeriodReportFiguresTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Local time must differ from UTC, or a missed conversion would pass unseen.
        QVERIFY(QDateTime::currentDateTime().offsetFromUtc() != 0);
    }

    void waiterShare_data()
    {
        QTest::addColumn<double>("sum");
        QTest::addColumn<std::optional<double>>("percent");
        QTest::addColumn<std::optional<double>>("waiterPercent");
        QTest::addColumn<double>("share");
        QTest::addColumn<QString>("heading");
        // The service percent is taken out of the sum before the waiter's part is counted: 11000 /
        // 1.10 = 10000, and 5 percent of that is 500.
        QTest::newRow("service 10, waiter 5") << 11000.0 << std::optional<double>(10) << std::optional<double>(5) << 500.0 << "5.0%";
        // A missing waiter percent counts as zero, in the share as well as in the heading.
        QTest::newRow("no settings") << 11000.0 << std::optional<double>() << std::optional<double>() << 0.0 << "0.0%";
        // With no service percent nothing is taken out first, so the share is 5 percent of the
        // full 10000.
        QTest::newRow("no service percent") << 10000.0 << std::optional<double>() << std::optional<double>(5) << 500.0 << "5.0%";
        QTest::newRow("fractional waiter percent") << 0.0 << std::optional<double>(10) << std::optional<double>(2.5) << 0.0 << "2.5%";
    }
    void waiterShare()
    {
        QFETCH(double, sum);
        QFETCH(std::optional<double>, percent);
        QFETCH(std::optional<double>, waiterPercent);
        QFETCH(double, share);
        QFETCH(QString, heading);
        // The leading :: is needed: inside the class the plain name means this test method, which
        // hides the report function.
        QCOMPARE(::waiterShare(sum, percent, waiterPercent), share);
        QCOMPARE(waiterPercentHeading(waiterPercent), heading);
    }

    void emptyPeriodGivesZeros()
    {
        // With no orders there is nobody to list, so the percents have nothing to apply to and the
        // waiter list stays empty.
        const EarningsSummary summary = summarizeEarnings({}, 10, 5);
        QCOMPARE(summary.total, 0.0);
        QCOMPARE(summary.terminal, 0.0);
        QCOMPARE(summary.cash(), 0.0);
        QVERIFY(summary.waiters.isEmpty());
    }

    void waitersWithOneFirstNameStayApart()
    {
        const User ali1 = waiter(QStringLiteral("u-1"), QStringLiteral("Ali"));
        const User ali2 = waiter(QStringLiteral("u-2"), QStringLiteral("Ali"));
        const User vali = waiter(QStringLiteral("u-3"), QStringLiteral("Vali"));
        // The first waiter has two orders, one at each end of the list, so the orders must be
        // gathered by uuid and not by neighbouring position or by name.
        const QList<Orders> orders{order(ali1, 11000, 1000), order(vali, 5000, 0), order(ali2, 22000, 2000),
                                   order(ali1, 1000, 1000)};
        const EarningsSummary summary = summarizeEarnings(orders, 10, 5);
        QCOMPARE(summary.total, 39000.0);
        QCOMPARE(summary.terminal, 4000.0);
        // Cash is what remains of the total after the terminal part: 39000 - 4000 = 35000.
        QCOMPARE(summary.cash(), 35000.0);
        QCOMPARE(summary.waiters.size(), 3);
        // The two orders add up to 12000, of which 2000 went by terminal, leaving 10000 in cash.
        // The share is 12000 / 1.10 * 0.05 = 545.45, shown without its fraction.
        QCOMPARE(waiterRow(summary.waiters[0]),
                 (QStringList{"Ali", "10 000", "2 000", "12 000", QStringLiteral("545")}));
        // Waiters stand in the order of their first order, so the second Ali comes after Vali. His
        // share is 22000 / 1.10 * 0.05 = 1000.
        QCOMPARE(waiterRow(summary.waiters[2]),
                 (QStringList{"Ali", "20 000", "2 000", "22 000", QStringLiteral("1 000")}));
        QCOMPARE(ordersOfUser(orders, QStringLiteral("u-2")).size(), 1);
        QCOMPARE(ordersOfUser(orders, QStringLiteral("u-1")).size(), 2);
    }

    void orderListLines()
    {
        Tables table;
        table.id = 4;
        table.nameRu = QStringLiteral("Стол 4");
        const User ali = waiter(QStringLiteral("u-1"), QStringLiteral("Ali"));
        // The two orders carry the two forms of time the lines must read: one with microseconds
        // and a Z, one with a space and no zone. Both mean UTC.
        const QList<OrderLine> lines =
            orderLines({order(ali, 1234567, 0, 4, QStringLiteral("2024-03-01T22:30:00.000000Z")),
                        order(ali, 500, 0, 99, QStringLiteral("2024-03-02 08:00:00"))},
                       {table}, QStringLiteral("ru"));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].leading, QStringLiteral("1.  Ali"));
        QCOMPARE(lines[0].title, QStringLiteral("1 234 567"));
        QCOMPARE(lines[0].subtitle, localText(QStringLiteral("2024-03-01T22:30:00"), "dd.MM.yyyy HH:mm:ss"));
        QCOMPARE(lines[0].trailing, QStringLiteral("Стол 4"));
        QCOMPARE(lines[1].leading, QStringLiteral("2.  Ali"));
        QCOMPARE(lines[1].subtitle, localText(QStringLiteral("2024-03-02T08:00:00"), "dd.MM.yyyy HH:mm:ss"));
        // No table with id 99 is in the list, and the line then shows "0" in place of a name.
        QCOMPARE(lines[1].trailing, QStringLiteral("0"));
    }

    void productLinesSkipLinesWithoutProduct()
    {
        // The middle line has no product and is left out before numbering, so P8 gets number 2 and
        // not 3.
        const QList<ProductLine> lines = productLines({line(7, 1, 3), line({}, {}, 2), line(8, {}, 2.5)});
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].cells, (QStringList{"1", "P7", "3.0"}));
        QCOMPARE(lines[0].productId, 7);
        QCOMPARE(lines[1].cells, (QStringList{"2", "P8", "2.5"}));
    }

    void departmentSections_data()
    {
        QTest::addColumn<std::optional<int>>("chosen");
        // One count per department, in the order the departments are given.
        QTest::addColumn<QList<int>>("lineCounts");
        QTest::newRow("select shows all") << std::optional<int>() << QList<int>{2, 1, 0};
        // Choosing a department empties the other sections but does not remove them, so there are
        // still three counts.
        QTest::newRow("kitchen only") << std::optional<int>(1) << QList<int>{2, 0, 0};
        QTest::newRow("bar only") << std::optional<int>(2) << QList<int>{0, 1, 0};
    }
    void departmentSections()
    {
        QFETCH(std::optional<int>, chosen);
        QFETCH(QList<int>, lineCounts);
        const QList<Department> departments{department(1, QStringLiteral("Кухня")), department(2, QStringLiteral("Бар")),
                                            department(3, QStringLiteral("Склад"))};
        const QList<OrderProducts> lines{line(10, 1, 1), line(11, 2, 2), line(12, 1, 3), line(13, {}, 4),
                                         line({}, {}, 5)};
        const QList<DepartmentSection> sections = ::departmentSections(departments, lines, chosen, QStringLiteral("ru"));
        QCOMPARE(sections.size(), 3);
        QList<int> counts;
        for (const DepartmentSection& s : sections) counts.append(int(s.lines.size()));
        QCOMPARE(counts, lineCounts);
        QCOMPARE(sections[0].title, QStringLiteral("Кухня"));
        QCOMPARE(sections[2].title, QStringLiteral("Склад"));
        // Checked only when nothing is chosen: with the bar chosen the kitchen has no lines, and
        // lines[1] would be out of range. P12 is the third line given but the second of its
        // section, hence number 2.
        if (!chosen) {
            QCOMPARE(sections[0].lines[1].cells, (QStringList{"2", "P12", "3.0"}));
        }
    }

    void shiftMoney_data()
    {
        QTest::addColumn<QByteArray>("earned");
        QTest::addColumn<QStringList>("openColumn");
        QTest::addColumn<QStringList>("closedColumn");
        // Cash is the sum less the terminal part: 120000 - 20000 = 100000 for the open column and
        // 500000 - 100000 = 400000 for the closed one. The last row is 500000 - 20000 - 30000 =
        // 450000. Discounts, expenses and the money in hand have no value in the open column, so
        // its cells are blank.
        QTest::newRow("numbers") << QByteArray(R"({"open":{"sum":120000,"terminal":20000},"closed":{"sum":500000,"terminal":100000},"discount":20000,"wasted":30000})")
                                 << QStringList{"100 000", "20 000", "120 000", "", "", ""}
                                 << QStringList{"400 000", "100 000", "500 000", "20 000", "30 000", "450 000"};
        // The same amounts as texts, some with decimals, must give the same cells as numbers do.
        QTest::newRow("numeric texts") << QByteArray(R"({"open":{"sum":"120000","terminal":"20000.00"},"closed":{"sum":"500000","terminal":"100000"},"discount":"20000","wasted":"30000.0"})")
                                       << QStringList{"100 000", "20 000", "120 000", "", "", ""}
                                       << QStringList{"400 000", "100 000", "500 000", "20 000", "30 000", "450 000"};
        // A zero amount is shown as "0"; only the three cells that do not apply to the open column
        // are blank.
        QTest::newRow("zeros") << QByteArray(R"({"open":{"sum":0,"terminal":0},"closed":{"sum":"0","terminal":0},"discount":0,"wasted":0})")
                               << QStringList{"0", "0", "0", "", "", ""} << QStringList{"0", "0", "0", "0", "0", "0"};
    }
    void shiftMoney()
    {
        QFETCH(QByteArray, earned);
        QFETCH(QStringList, openColumn);
        QFETCH(QStringList, closedColumn);
        const QList<ShiftCardRow> rows = shiftCardRows(ShiftMoney::fromEarned(QJsonDocument::fromJson(earned).object()));
        QStringList open, closed, labels;
        // Rows are turned into columns, so that one comparison covers both the values and the
        // order of the rows.
        for (const ShiftCardRow& row : rows) {
            labels.append(row.label);
            open.append(row.open);
            closed.append(row.closed);
        }
        QCOMPARE(labels, (QStringList{"Нал.:", "Терм.:", "Сумма:", "Скидки:", "Расходы:", "Сумма на руки:"}));
        QCOMPARE(open, openColumn);
        QCOMPARE(closed, closedColumn);
    }

    void wasteQuery_data()
    {
        QTest::addColumn<bool>("hasBranch");
        QTest::addColumn<QString>("closedAt");
        QTest::addColumn<QString>("endDate");
        const QDateTime now(QDate(2024, 3, 2), QTime(9, 15, 0));
        QTest::newRow("open shift asks up to now") << true << QString() << QStringLiteral("2024-03-02 09:15:00");
        // A closed shift ends its period at its own closing time, turned from UTC into local time;
        // the current time plays no part.
        QTest::newRow("closed shift asks up to its closing")
            << true << QStringLiteral("2024-03-01T20:00:00.000000Z") << localText(QStringLiteral("2024-03-01T20:00:00"), "yyyy-MM-dd HH:mm:ss");
        QTest::newRow("user without a branch asks nothing") << false << QString() << QString();
    }
    void wasteQuery()
    {
        QFETCH(bool, hasBranch);
        QFETCH(QString, closedAt);
        QFETCH(QString, endDate);
        Shifts shift;
        shift.user = waiter(QStringLiteral("u-1"), QStringLiteral("Ali"), hasBranch ? std::optional<Filial>(branch(3)) : std::nullopt);
        shift.openedAt = QStringLiteral("2024-03-01T10:00:00.000000Z");
        // An open shift is one whose closedAt is left unset, so the empty text of the data row is
        // not stored.
        if (!closedAt.isEmpty()) shift.closedAt = closedAt;
        // The current time is passed in rather than read from the clock, which lets the open shift
        // expect a fixed end. It has to stay equal to the 09:15:00 written in the data row.
        const auto query = ::wasteQuery(shift, QDateTime(QDate(2024, 3, 2), QTime(9, 15, 0)));
        QCOMPARE(query.has_value(), hasBranch);
        QCOMPARE(shiftBranchName(shift, QStringLiteral("ru")), hasBranch ? QStringLiteral("Филиал 3") : QString());
        // Without a branch there is no query to look into, and reading *query would be undefined.
        if (!query) return;
        // The branch id comes from the shift's user, and the start is the opening time in local
        // time, in the same form as the end.
        QCOMPARE(*query, (QueryItems{{"filial_id", 3},
                                     {"start_date", localText(QStringLiteral("2024-03-01T10:00:00"), "yyyy-MM-dd HH:mm:ss")},
                                     {"end_date", endDate}}));
    }

    void expensesKeepOnlyTheShiftsUser()
    {
        Shifts shift;
        shift.user = waiter(QStringLiteral("u-1"), QStringLiteral("Ali"), branch(3));
        // The first and last expenses belong to the shift's user and the middle one to somebody
        // else, so the result must skip over an entry and keep the order of the rest.
        const QList<Waste> all{{1, 1500, QStringLiteral("taxi"), QStringLiteral("u-1")},
                               {2, 700, QStringLiteral("bread"), QStringLiteral("u-2")},
                               {3, 20, QStringLiteral("ice"), QStringLiteral("u-1")}};
        const QList<Waste> own = expensesOfShift(all, shift);
        QCOMPARE(own.size(), 2);
        // The number in the first cell is the one the caller passes, not the expense's id.
        QCOMPARE(expenseLine(1, own[0]), (QStringList{"1", "taxi", "1500.0"}));
        QCOMPARE(own[1].id, 3);
        QVERIFY(expensesOfShift({}, shift).isEmpty());
    }

    void earningsByDayInLocalDays()
    {
        // Tashkent is UTC+5: 20:30 UTC on the 1st is half past one on the 2nd there.
        const User ali = waiter(QStringLiteral("u-1"), QStringLiteral("Ali"));
        const DateTimeRange period{QDateTime(QDate(2024, 3, 1), QTime(0, 0)), QDateTime(QDate(2024, 3, 3), QTime(23, 59))};
        // In UTC+5 the first order falls at 10:00 on the 1st and the third at 02:00 on the 3rd,
        // though its UTC date is the 2nd. The order of the 5th lies outside the period, and the
        // last one has no time at all; both are left out.
        const QList<DayEarnings> days = earningsByDay(
            {order(ali, 10000, 4000, 1, QStringLiteral("2024-03-01T05:00:00.000000Z")),
             order(ali, 7000, 0, 1, QStringLiteral("2024-03-01T20:30:00.000000Z")),
             order(ali, 3000, 3000, 1, QStringLiteral("2024-03-02 21:00:00")),
             order(ali, 999, 0, 1, QStringLiteral("2024-03-05T10:00:00Z")),
             order(ali, 555, 0, 1)},
            period);
        QCOMPARE(days.size(), 3);
        QCOMPARE(days[0].day, QDate(2024, 3, 1));
        // Cash is again the sum less the terminal part: 10000 - 4000 = 6000.
        QCOMPARE(days[0].cash, 6000.0);
        QCOMPARE(days[0].terminal, 4000.0);
        QCOMPARE(days[1].cash, 7000.0);
        QCOMPARE(days[1].terminal, 0.0);
        QCOMPARE(days[2].terminal, 3000.0);
        // A period whose end comes before its start holds no days and gives an empty list.
        QVERIFY(earningsByDay({}, DateTimeRange{period.end, period.start}).isEmpty());
    }

    // Every report table reads back from its file as the panel shows it, numbers as numbers, with
    // the period in the file's name and as the sheet's name.
    void spreadsheetsReadBack_data()
    {
        QTest::addColumn<QList<QVariantList>>("rows");
        QTest::addColumn<QByteArray>("expected");
        const User ali1 = waiter(QStringLiteral("u-1"), QStringLiteral("Ali"));
        const User ali2 = waiter(QStringLiteral("u-2"), QStringLiteral("Ali"));
        const EarningsSummary summary = summarizeEarnings({order(ali1, 11000, 1000), order(ali2, 5500, 0)}, 10, 5);
        // Shares are 11000 / 1.10 * 0.05 = 500 and 5500 / 1.10 * 0.05 = 250. The closing row adds
        // up cash, terminal and sum, but leaves the share cell empty.
        QTest::newRow("earnings") << earningsSheet(summary, QStringLiteral("5.0%"))
                                  << QByteArray(R"([["Ответственный","Наличные","Терминал","Сумма","5.0%"],
                                                   ["Ali",10000,1000,11000,500],["Ali",5500,0,5500,250],
                                                   ["Итого",15500,1000,16500,""]])");
        QTest::newRow("products") << productsSheet(productLines({line(7, 1, 3), line({}, {}, 2), line(8, {}, 2.5)}))
                                  << QByteArray(R"([["№","Продукт","Количество","",""],[1,"P7",3,"",""],[2,"P8",2.5,"",""]])");
        const QList<DepartmentSection> sections = ::departmentSections(
            {department(1, QStringLiteral("Кухня")), department(2, QStringLiteral("Бар"))}, {line(10, 1, 1), line(11, 1, 2)},
            std::nullopt, QStringLiteral("ru"));
        // A department without lines still gets a row with its name, so the bar is seen in the
        // file although nothing was sold there.
        QTest::newRow("departments") << departmentsSheet(sections)
                                     << QByteArray(R"([["Отдел","№","Продукт","Количество",""],["Кухня",1,"P10",1,""],
                                                      ["Кухня",2,"P11",2,""],["Бар","","","",""]])");
        Shifts shift;
        shift.user = waiter(QStringLiteral("u-1"), QStringLiteral("Ali"), branch(3));
        // The expected row below is written for UTC+5: 04:00 UTC reads 09:00 and 13:00 UTC reads
        // 18:00.
        shift.openedAt = QStringLiteral("2024-03-01T04:00:00.000000Z");
        shift.closedAt = QStringLiteral("2024-03-01T13:00:00.000000Z");
        // The closed sum is a text here while the other amounts are numbers; it must still land in
        // the sheet as the number 500000.
        shift.earned = QJsonDocument::fromJson(R"({"open":{"sum":0,"terminal":0},"closed":{"sum":"500000","terminal":100000},"discount":20000,"wasted":30000})").object();
        QTest::newRow("shifts") << shiftsSheet({shift}, QStringLiteral("ru"))
                                << QByteArray(R"([["Филиал","Ответственный","Открыта","Закрыто","Нал.","Терм.","Сумма","Скидки","Расходы","Сумма на руки"],
                                                 ["Филиал 3","Ali","01.03.2024 09:00:00","01.03.2024 18:00:00",400000,100000,500000,20000,30000,450000]])");
        QTest::newRow("expenses") << expensesSheet({{1, 1500, QStringLiteral("taxi"), QStringLiteral("u-1")}})
                                  << QByteArray(R"([["№","Комментарий","Сумма","",""],[1,"taxi",1500,"",""]])");
        // An empty list still gives the heading row, so the file is never without columns.
        QTest::newRow("no expenses") << expensesSheet({}) << QByteArray(R"([["№","Комментарий","Сумма","",""]])");
    }
    void spreadsheetsReadBack()
    {
        QFETCH(QList<QVariantList>, rows);
        QFETCH(QByteArray, expected);
        const DateTimeRange period{QDateTime(QDate(2024, 3, 1), QTime(9, 0)), QDateTime(QDate(2024, 3, 5), QTime(18, 0))};
        // Only the end of the path is checked, as the folder before it depends on the machine. The
        // file's name takes the dates year first and drops the hours.
        QVERIFY(reportExportPath(QStringLiteral("earnings"), period).endsWith(QStringLiteral("/earnings_2024-03-01_2024-03-05.xlsx")));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.xlsx"));
        QVERIFY(writeSpreadsheet(path, report_period::sheetName(period), rows));
        // The sheet's name holds the same period as the file's name, but day first and with dots.
        QCOMPARE(xlsxFirstSheetName(path), QStringLiteral("01.03.2024-05.03.2024"));
        QJsonArray want = QJsonDocument::fromJson(expected).array();
        // A short row reads back padded to five cells.
        for (qsizetype i = 0; i < want.size(); ++i) {
            // Array elements are copied out, padded and put back. Rows already longer than five
            // cells, such as those of the shifts, stay as they are.
            QJsonArray row = want[i].toArray();
            while (row.size() < 5) row.append(QString());
            want[i] = row;
        }
        // JSON values keep their type, so an amount written as text would not equal the number
        // expected here.
        QCOMPARE(xlsxRows(path), want);
        // Once the writing has succeeded, no file with the .part ending may remain beside the
        // finished one.
        QVERIFY(!QFile::exists(path + QStringLiteral(".part")));
    }

    // Money is a number (it adds up in the sheet) shown with two decimals and grouped thousands;
    // other numbers keep the sheet's own format.
    void moneyCellsAreNumbersShownAsMoney()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("money.xlsx"));
        // A money amount, a plain number and a zero money amount stand side by side, so the format
        // can be seen to follow the kind of cell and not its value.
        QVERIFY(writeSpreadsheet(path, QStringLiteral("sheet"), {{QStringLiteral("tea"), moneyCell(1234.5), 3, moneyCell(0)}}));
        const QString money = QStringLiteral("#,##0.00");
        QCOMPARE(xlsxRows(path), (QJsonArray{QJsonArray{QStringLiteral("tea"), 1234.5, 3, 0, QString()}}));
        // The text, the plain 3 and the padding cell read back with no format of their own; the
        // zero has the money format just like 1234.5.
        QCOMPARE(xlsxNumberFormats(path), (QJsonArray{QJsonArray{QString(), money, QString(), money, QString()}}));
    }

    void unwritableSpreadsheetFails()
    {
        QTemporaryDir dir;
        // The folder "missing" does not exist, and the writer must report failure rather than
        // create it.
        QVERIFY(!writeSpreadsheet(dir.filePath(QStringLiteral("missing/report.xlsx")), QStringLiteral("sheet"), {{1}}));
        // A colon is not allowed in a sheet name. The folder is writable here, so the name alone
        // has to make the call fail, and no file may be left under the requested path.
        QVERIFY(!writeSpreadsheet(dir.filePath(QStringLiteral("bad.xlsx")), QStringLiteral("a:b"), {{1}}));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("bad.xlsx"))));
    }
};

// The figures and the files need no window, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(PeriodReportFiguresTest)
#include "period_report_figures_test.moc"
