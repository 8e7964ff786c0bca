/*
 * Builds the shifts page with its two panels of cards, and the expenses page that a tapped card
 * leads to. Picking a period reloads both panels; each asks its own ShiftController, whose changed
 * signal clears and redraws that panel's cards. A tap hands the shift back to the controller,
 * which navigates with the shift's expenses to the route registered here for ShiftData. That page
 * takes what it shows from the route's arguments and makes no request for it.
 */
#include "features/reports/shifts/ui/shift_panels.h"

#include "components/input/custom_date_time_picker.h"
#include "config/globals.h"
#include "features/home/home_controller.h"
#include "features/reports/order_report/ui/order_report_pages.h"
#include "features/reports/order_report/ui/report_list.h"
#include "features/reports/period/report_export.h"
#include "features/reports/shifts/shift_controller.h"
#include "screen/main_layout.h"
#include "screen/router.h"
#include "utils/formats.h"
#include "utils/translations.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>

#include <algorithm>
#include <functional>

namespace {

// A card that reports a tap anywhere on it.
class ShiftCard : public QFrame {
public:
    ShiftCard(std::function<void()> tapped, QWidget* parent) : QFrame(parent), tapped_(std::move(tapped))
    {
        // The style is bound to this object name, so changing one without the other loses the
        // border.
        setObjectName(QStringLiteral("shiftCard"));
        setStyleSheet(QStringLiteral("#shiftCard { border: 1px solid #d0d4da; border-radius: 8px; }"
                                     "#shiftCard QLabel { border: none; }"));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Plain labels do not handle the mouse, so a release over one passes up to the card; only the
    // left button counts.
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && tapped_) tapped_();
    }

private:
    std::function<void()> tapped_;
};

// No time gives an empty text, which leaves the caption in front of it standing alone.
QString localDot(const std::optional<QString>& utc)
{
    return utc ? formats::dateDotTimeFormat(*utc, true) : QString();
}

QLabel* muted(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: #6B7A89;"));
    return label;
}

// The label's own font is changed and set again, so its family and size are kept.
QLabel* bold(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QWidget* currentCard(ShiftController* controller, const Shifts& shift, QWidget* parent)
{
    // The shift is captured by value: the next load replaces the controller's list, and a
    // reference into it would dangle.
    auto* card = new ShiftCard([controller, shift] { controller->routeToDetail(shift); }, parent);
    auto* layout = new QVBoxLayout(card);
    layout->addWidget(bold(shiftBranchName(shift, globals().lang), card));
    auto* divider = new QFrame(card);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #d0d4da;"));
    layout->addWidget(divider);
    auto* body = new QHBoxLayout;
    auto* who = new QVBoxLayout;
    who->addWidget(new QLabel(shift.user.firstName, card));
    who->addWidget(muted(QStringLiteral("Открыта: ") + localDot(shift.openedAt), card));
    who->addStretch(1);
    body->addLayout(who, 1);
    auto* table = new QGridLayout;
    table->addWidget(muted(QStringLiteral("Открыто"), card), 0, 1, Qt::AlignRight);
    table->addWidget(muted(QStringLiteral("Закрыто"), card), 0, 2, Qt::AlignRight);
    // Row 0 holds the two column captions, so the figures start at row 1; discounts, expenses and
    // on hand leave the open column empty.
    int row = 1;
    for (const ShiftCardRow& figures : shiftCardRows(ShiftMoney::fromEarned(shift.earned))) {
        table->addWidget(new QLabel(figures.label, card), row, 0);
        table->addWidget(new QLabel(figures.open, card), row, 1, Qt::AlignRight);
        table->addWidget(new QLabel(figures.closed, card), row, 2, Qt::AlignRight);
        ++row;
    }
    table->setHorizontalSpacing(16);
    table->setVerticalSpacing(2);
    body->addLayout(table);
    layout->addLayout(body);
    return card;
}

QWidget* periodCard(ShiftController* controller, const Shifts& shift, QWidget* parent)
{
    auto* card = new ShiftCard([controller, shift] { controller->routeToDetail(shift); }, parent);
    auto* layout = new QGridLayout(card);
    layout->addWidget(bold(shiftBranchName(shift, globals().lang), card), 0, 0);
    layout->addWidget(bold(shift.user.firstName, card), 0, 1, Qt::AlignRight);
    layout->addWidget(muted(QStringLiteral("Открыта: ") + localDot(shift.openedAt), card), 1, 0);
    // The service may send a shift still open among the period's shifts: it shows no closing time.
    layout->addWidget(muted(QStringLiteral("Закрыто: ") + localDot(shift.closedAt), card), 1, 1, Qt::AlignRight);
    // Rows 0 and 1 hold the branch, the user and the times. Only the closed figures are placed, so
    // the open half of each ShiftCardRow is left out here.
    int row = 2;
    for (const ShiftCardRow& figures : shiftCardRows(ShiftMoney::fromEarned(shift.earned))) {
        layout->addWidget(new QLabel(figures.label, card), row, 0);
        layout->addWidget(new QLabel(figures.closed, card), row, 1, Qt::AlignRight);
        ++row;
    }
    layout->setVerticalSpacing(2);
    return card;
}

// The cards scroll under the panel's heading: a panel's box has a fixed height.
QVBoxLayout* scrollingCards(QVBoxLayout* panel, QWidget* owner)
{
    auto* scroll = new QScrollArea(owner);
    scroll->setObjectName(QStringLiteral("shiftCards"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget;
    // The layout has to be on the inner widget before setWidget, or the contents would stay
    // invisible; the scroll area then owns the widget.
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    scroll->setWidget(inner);
    panel->addWidget(scroll, 1);
    return column;
}

void showCards(QVBoxLayout* cards, const QList<Shifts>& shifts,
               const std::function<QWidget*(const Shifts&, QWidget*)>& card)
{
    // Deleting a layout item does not delete its widget, so both are deleted. The closing stretch
    // is an item without a widget; it is taken out too and added again once below, so stretches do
    // not pile up.
    while (QLayoutItem* item = cards->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QWidget* inner = cards->parentWidget();
    for (const Shifts& shift : shifts) cards->addWidget(card(shift, inner));
    cards->addStretch(1);
}

}  // namespace

// The controller is a child of the panel and goes with it. The column stays empty until a reload
// has been answered.
CurrentShiftPanel::CurrentShiftPanel(QWidget* parent) : QWidget(parent), controller_(new ShiftController(this))
{
    setObjectName(QStringLiteral("currentShifts"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(reportHeading(QStringLiteral("Текущие смены"), this));
    cards_ = scrollingCards(layout, this);
    connect(controller_, &ShiftController::changed, this, [this] {
        showCards(cards_, controller_->currentShifts(),
                  [this](const Shifts& shift, QWidget* parent) { return currentCard(controller_, shift, parent); });
    });
}

// The period has no effect: the shifts open now are asked for without one.
void CurrentShiftPanel::reload(const DateTimeRange&)
{
    controller_->getCurrentShifts();
}

ShiftPanel::ShiftPanel(QWidget* parent) : QWidget(parent), controller_(new ShiftController(this))
{
    setObjectName(QStringLiteral("periodShifts"));
    auto* layout = new QVBoxLayout(this);
    // The export goes through this panel's own controller, so it writes the shifts that the cards
    // were drawn from.
    layout->addWidget(reportHeader(QStringLiteral("Смены"), [this] { controller_->exportExcel(); }, this));
    cards_ = scrollingCards(layout, this);
    connect(controller_, &ShiftController::changed, this, [this] {
        showCards(cards_, controller_->shifts(),
                  [this](const Shifts& shift, QWidget* parent) { return periodCard(controller_, shift, parent); });
    });
}

void ShiftPanel::reload(const DateTimeRange& period)
{
    controller_->getShifts(period);
}

ShiftData::ShiftData(const QVariantMap& arguments, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("shiftData"));
    // A missing argument, or one of an unrelated type, gives an empty list or a default Shifts, so
    // the page can still be built.
    const auto expenses = arguments.value(QStringLiteral("expenses")).value<QList<Waste>>();
    const auto shift = arguments.value(QStringLiteral("shift")).value<Shifts>();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    auto* top = new QHBoxLayout;
    top->addWidget(pushedPageTop(QStringLiteral("Расходы"), this), 1);
    // The callback keeps its own copies of the expenses and the shift, as the locals are gone by
    // the time it runs. shiftPeriod is worked out at the press, so for a shift still open the
    // export's period ends at that moment.
    top->addWidget(reportHeader(QString(), [this, expenses, shift] {
        exportReport(this, QStringLiteral("expenses"), shiftPeriod(shift), expensesSheet(expenses));
    }, this));
    layout->addLayout(top);
    auto* list = new ReportList({QString(), QString(), QString()}, this);
    list->setObjectName(QStringLiteral("expenses"));
    list->horizontalHeader()->hide();
    list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    list->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    QList<QStringList> lines;
    for (int i = 0; i < expenses.size(); ++i) lines.append(expenseLine(i + 1, expenses[i]));
    list->setLines(lines);
    // An empty list shows the heading alone; a short one no taller than its lines.
    list->setVisible(!expenses.isEmpty());
    // With rows of 30 pixels, 3 expenses give a maximum of 94 and the same minimum; 10 give a
    // maximum of 304 and a minimum of 160, so a longer list can shrink and scroll.
    list->setMaximumHeight(list->verticalHeader()->defaultSectionSize() * int(expenses.size()) + 4);
    list->setMinimumHeight(std::min(list->maximumHeight(), 160));
    layout->addWidget(list, 1);
    // Takes the height left over once the list has reached its maximum.
    layout->addStretch(1);
}

void registerShiftPages(Router& router)
{
    // The route is the constant that openExpenses navigates to, and the arguments pass through
    // unchanged.
    router.registerPage(QString::fromLatin1(shiftDataRoute),
                        [](const RouteMatch&, const QVariantMap& arguments) { return new ShiftData(arguments); });
    router.registerPage(QStringLiteral("/shifts"), [](const RouteMatch&, const QVariantMap&) {
        // One period serves both the picker and the first load, so the two agree when the page
        // opens.
        const DateTimeRange period = report_period::lastDay();
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        layout->setContentsMargins(24, 16, 24, 16);
        auto* picker = new CustomDateTimePicker(period, CustomDateTimePicker::defaultFormat, content);
        picker->setObjectName(QStringLiteral("reportPeriod"));
        auto* current = new CurrentShiftPanel(content);
        auto* shifts = new ShiftPanel(content);
        QObject::connect(picker, &CustomDateTimePicker::picked, shifts, [shifts, current](const DateTimeRange& range) {
            shifts->reload(range);
            current->reload();
        });
        layout->addWidget(picker, 0, Qt::AlignLeft);
        auto* panels = new QHBoxLayout;
        panels->addWidget(current, 1);
        panels->addWidget(shifts, 1);
        layout->addLayout(panels, 1);
        auto* page = new MainLayout(content);
        if (page->home()) page->home()->setTitle(i18n::tr(QStringLiteral("shifts")));
        // The panels do not load when they are built, so the first load is started here.
        current->reload();
        shifts->reload(period);
        return page;
    });
}
