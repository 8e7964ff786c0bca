/*
 * Checks two page widgets with real clicks: a table whose rows toggle their selection and a
 * floating menu of action buttons. Each test builds its own page on the stack, with the widgets
 * and models as its children, so nothing carries over from one test to the next. The page must be
 * shown and exposed before the clicks, since these are aimed at positions taken from the laid out
 * widgets.
 */
#include "components/button/filled_button.h"
#include "components/fab/floating_action_menu.h"
#include "components/table/data_table.h"
#include "components/theme/theme.h"

#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

namespace {
// Builds a two column model owned by the parent. Numbers count from 1 and names from 0, so row 0
// reads "1" and "provider 0".
QStandardItemModel* providers(int rows, QObject* parent)
{
    auto* model = new QStandardItemModel(0, 2, parent);
    model->setHorizontalHeaderLabels({QStringLiteral("№"), QStringLiteral("name")});
    for (int i = 0; i < rows; ++i) {
        model->appendRow(
            {new QStandardItem(QString::number(i + 1)), new QStandardItem(QStringLiteral("provider %1").arg(i))});
    }
    return model;
}
} // namespace

class TableMenuTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Theme::apply(*qApp); }

    // Compares two things after each click: the row the table reports as selected and the rows its
    // selection model really holds. They must agree, or the page would act on another row than the
    // one drawn.
    void aClickTogglesTheSelectedRow()
    {
        QWidget page;
        page.resize(800, 600);
        auto* table = new DataTable(&page);
        table->setGeometry(page.rect());
        auto* model = providers(5, &page);
        table->setModel(model);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QSignalSpy clicked(table, &DataTable::rowClicked);
        // Item views receive their mouse events in the viewport, and visualRect gives viewport
        // coordinates, so the click has to be sent there and not to the table itself.
        const auto clickRow = [table](int row) {
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                              table->visualRect(table->model()->index(row, 1)).center());
        };
        const auto shownRows = [table] {
            QList<int> rows;
            for (const QModelIndex& index : table->selectionModel()->selectedRows()) {
                rows.append(index.row());
            }
            return rows;
        };

        clickRow(1);
        QCOMPARE(table->selectedRow(), std::optional(1));
        QCOMPARE(shownRows(), QList<int>{1});
        clickRow(3);
        QCOMPARE(table->selectedRow(), std::optional(3));
        QCOMPARE(shownRows(), QList<int>{3});
        // A second click on the selected row clears the selection, leaving no value rather than
        // row -1.
        clickRow(3);
        QCOMPARE(table->selectedRow(), std::nullopt);
        QCOMPARE(shownRows(), QList<int>{});
        // The click that cleared the selection is reported as well: rows 1, 3 and 3 make three
        // signals, the last one still carrying row 3.
        QCOMPARE(clicked.count(), 3);
        QCOMPARE(clicked.last().first().toInt(), 3);

        // A reload keeps the page's selected row drawn.
        table->setSelectedRow(2);
        // Removing the rows also drops them from the selection model. Three new rows follow, so
        // that index 2 exists again and can be redrawn as selected.
        model->setRowCount(0);
        model->appendRow({new QStandardItem(QStringLiteral("1")), new QStandardItem(QStringLiteral("a"))});
        model->appendRow({new QStandardItem(QStringLiteral("2")), new QStandardItem(QStringLiteral("b"))});
        model->appendRow({new QStandardItem(QStringLiteral("3")), new QStandardItem(QStringLiteral("c"))});
        // Announces a reset although the rows were put in one by one, as a reloading model would.
        // The signal is private to the model class; the empty braces build its hidden argument,
        // which lets the test emit it.
        QMetaObject::invokeMethod(model, [model] { emit model->modelReset({}); });
        QApplication::processEvents();
        QCOMPARE(shownRows(), QList<int>{2});
    }

    // A thousand rows in a 300 pixel high page make sure that the table has to scroll. The last
    // row is measured as well, since fixed heights must hold for rows that were never on screen.
    void rowsKeepOneHeightAndTheHeaderStays()
    {
        QWidget page;
        page.resize(800, 300);
        auto* table = new DataTable(&page);
        table->setGeometry(page.rect());
        table->setModel(providers(1000, &page));
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(table->verticalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
        QCOMPARE(table->rowHeight(999), DataTable::fixedRowHeight);
        QVERIFY(table->horizontalHeader()->isVisible());
        table->scrollToBottom();
        QApplication::processEvents();
        QVERIFY(table->horizontalHeader()->isVisible());
        // The header's geometry is relative to the table, so its top stays just inside the frame
        // however far the rows are scrolled.
        QCOMPARE(table->horizontalHeader()->geometry().top(), table->rect().top() + table->frameWidth());
    }

    void theMenuOpensAndClosesBeforeItsActionRuns()
    {
        QWidget page;
        page.resize(800, 600);
        auto* menu = new FloatingActionMenu(&page);
        FilledButton* remove = menu->addAction(QStringLiteral("delete"), Theme::color(Theme::error));
        // Without a colour the action takes the primary one, as checked below.
        FilledButton* edit = menu->addAction(QStringLiteral("edit"));
        FilledButton* add = menu->addAction(QStringLiteral("add"));
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        QVERIFY(!remove->isVisible() && !edit->isVisible() && !add->isVisible());
        QCOMPARE(remove->fill(), Theme::color(Theme::error));
        QCOMPARE(edit->fill(), Theme::color(Theme::primary));
        // Closed, the menu is the round button in the bottom right corner, a margin off both edges
        // (bottomRight is the last pixel inside).
        QCOMPARE(menu->geometry().bottomRight(),
                 QPoint(799 - FloatingActionMenu::margin, 599 - FloatingActionMenu::margin));

        // The menu grows upwards when it opens: the bottom right corner checked below is the same
        // as when closed, so the round button does not move under the pointer.
        QTest::mouseClick(menu->toggleButton(), Qt::LeftButton);
        QVERIFY(menu->isExpanded());
        QVERIFY(remove->isVisible() && edit->isVisible() && add->isVisible());
        // Top to bottom in the order added, all above the round button.
        QVERIFY(remove->geometry().top() < edit->geometry().top());
        QVERIFY(edit->geometry().top() < add->geometry().top());
        QVERIFY(add->geometry().bottom() < menu->toggleButton()->geometry().top());
        QCOMPARE(menu->geometry().bottomRight(),
                 QPoint(799 - FloatingActionMenu::margin, 599 - FloatingActionMenu::margin));

        // Starts as true, so the check below also fails if the click never reached the handler.
        bool expandedWhenRun = true;
        // Slots run in the order of their connection, and this one is connected after addAction
        // has returned. It therefore sees the menu as an action of a page would see it, which must
        // be already closed.
        connect(edit, &QPushButton::clicked, this, [&] { expandedWhenRun = menu->isExpanded(); });
        QTest::mouseClick(edit, Qt::LeftButton);
        QVERIFY(!expandedWhenRun);
        QVERIFY(!edit->isVisible());

        // The menu has to follow its page: with a width of 1000 the last pixel is 999, and the
        // same margin is taken off again.
        page.resize(1000, 700);
        QApplication::processEvents();
        QCOMPARE(menu->geometry().bottomRight(),
                 QPoint(999 - FloatingActionMenu::margin, 699 - FloatingActionMenu::margin));
    }
};

QTEST_MAIN(TableMenuTest)
#include "table_menu_test.moc"
