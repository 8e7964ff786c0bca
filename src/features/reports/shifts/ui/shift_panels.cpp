#include "features/reports/shifts/ui/shift_panels.h"

#include "components/input/custom_date_time_picker.h"
#include "config/globals.h"
#include "features/reports/order_report/ui/report_list.h"
#include "features/reports/shifts/shift_controller.h"
#include "ports/navigator.h"
#include "screen/main_layout.h"
#include "screen/router.h"
#include "utils/formats.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// A card that reports a tap anywhere on it.
class ShiftCard : public QFrame {
public:
    ShiftCard(std::function<void()> tapped, QWidget* parent) : QFrame(parent), tapped_(std::move(tapped))
    {
        setObjectName(QStringLiteral("shiftCard"));
        setStyleSheet(QStringLiteral("#shiftCard { border: 1px solid #d0d4da; border-radius: 8px; }"));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && tapped_) tapped_();
    }

private:
    std::function<void()> tapped_;
};

QString localDot(const std::optional<QString>& utc)
{
    return utc ? formats::dateDotTimeFormat(*utc, true) : QString();
}

void clear(QVBoxLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

QWidget* currentCard(ShiftController* controller, const Shifts& shift, QWidget* parent)
{
    auto* card = new ShiftCard([controller, shift] { controller->routeToDetail(shift); }, parent);
    auto* layout = new QVBoxLayout(card);
    layout->addWidget(new QLabel(shiftBranchName(shift, globals().lang), card));
    auto* divider = new QFrame(card);
    divider->setFrameShape(QFrame::HLine);
    layout->addWidget(divider);
    auto* body = new QHBoxLayout;
    auto* who = new QVBoxLayout;
    who->addWidget(new QLabel(shift.user.firstName, card));
    who->addWidget(new QLabel(QStringLiteral("Открыта: ") + localDot(shift.openedAt), card));
    who->addStretch(1);
    body->addLayout(who, 1);
    auto* table = new QGridLayout;
    table->addWidget(new QLabel(QStringLiteral("Открыто"), card), 0, 1, Qt::AlignRight);
    table->addWidget(new QLabel(QStringLiteral("Закрыто"), card), 0, 2, Qt::AlignRight);
    int row = 1;
    for (const ShiftCardRow& figures : shiftCardRows(ShiftMoney::fromEarned(shift.earned))) {
        table->addWidget(new QLabel(figures.label, card), row, 0);
        table->addWidget(new QLabel(figures.open, card), row, 1, Qt::AlignRight);
        table->addWidget(new QLabel(figures.closed, card), row, 2, Qt::AlignRight);
        ++row;
    }
    table->setHorizontalSpacing(16);
    body->addLayout(table);
    layout->addLayout(body);
    return card;
}

QWidget* periodCard(ShiftController* controller, const Shifts& shift, QWidget* parent)
{
    auto* card = new ShiftCard([controller, shift] { controller->routeToDetail(shift); }, parent);
    auto* layout = new QGridLayout(card);
    layout->addWidget(new QLabel(shiftBranchName(shift, globals().lang), card), 0, 0);
    layout->addWidget(new QLabel(shift.user.firstName, card), 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Открыта: ") + localDot(shift.openedAt), card), 1, 0);
    // The service may send a shift still open among the period's shifts: it shows no closing time.
    layout->addWidget(new QLabel(QStringLiteral("Закрыто: ") + localDot(shift.closedAt), card), 1, 1);
    int row = 2;
    for (const ShiftCardRow& figures : shiftCardRows(ShiftMoney::fromEarned(shift.earned))) {
        layout->addWidget(new QLabel(figures.label, card), row, 0);
        layout->addWidget(new QLabel(figures.closed, card), row, 1, Qt::AlignRight);
        ++row;
    }
    return card;
}

}  // namespace

CurrentShiftPanel::CurrentShiftPanel(QWidget* parent)
    : QWidget(parent), controller_(new ShiftController(this)), cards_(new QVBoxLayout)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(reportHeading(QStringLiteral("Текущие смены"), this));
    layout->addLayout(cards_);
    connect(controller_, &ShiftController::changed, this, [this] {
        clear(cards_);
        for (const Shifts& shift : controller_->currentShifts()) cards_->addWidget(currentCard(controller_, shift, this));
    });
    refresh();
}

void CurrentShiftPanel::refresh()
{
    controller_->getCurrentShifts();
}

ShiftPanel::ShiftPanel(const DateRange& period, QWidget* parent)
    : QWidget(parent), controller_(new ShiftController(this)), cards_(new QVBoxLayout)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(reportHeading(QStringLiteral("Смены"), this));
    layout->addLayout(cards_);
    connect(controller_, &ShiftController::changed, this, [this] {
        clear(cards_);
        for (const Shifts& shift : controller_->shifts()) cards_->addWidget(periodCard(controller_, shift, this));
    });
    setPeriod(period);
}

void ShiftPanel::setPeriod(const DateRange& period)
{
    controller_->getShifts(period);
}

ShiftData::ShiftData(const QVariantMap& arguments, QWidget* parent) : QWidget(parent)
{
    const auto expenses = arguments.value(QStringLiteral("expenses")).value<QList<Waste>>();
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* back = new QPushButton(QStringLiteral("←"), this);
    back->setFlat(true);
    back->setFixedWidth(40);
    connect(back, &QPushButton::clicked, this, [] {
        if (auto* navigator = services().find<Navigator>()) navigator->back();
    });
    top->addWidget(back);
    top->addWidget(reportHeading(QStringLiteral("Расходы"), this), 1);
    layout->addLayout(top);
    for (int i = 0; i < expenses.size(); ++i) {
        const QStringList cells = expenseLine(i + 1, expenses[i]);
        auto* line = new QHBoxLayout;
        line->addWidget(new QLabel(cells[0], this));
        line->addWidget(new QLabel(cells[1], this), 1);
        line->addWidget(new QLabel(cells[2], this));
        layout->addLayout(line);
    }
    layout->addStretch(1);
}

void registerShiftPages(Router& router)
{
    router.registerPage(QString::fromLatin1(shiftDataRoute),
                        [](const RouteMatch&, const QVariantMap& arguments) { return new ShiftData(arguments); });
    router.registerPage(QStringLiteral("/shifts"), [](const RouteMatch&, const QVariantMap&) {
        const DateRange period = report_period::lastDay();
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        auto* picker = new CustomDateTimePicker(DateTimeRange{period.start, period.end}, CustomDateTimePicker::defaultFormat, content);
        auto* current = new CurrentShiftPanel(content);
        auto* shifts = new ShiftPanel(period, content);
        QObject::connect(picker, &CustomDateTimePicker::changed, shifts, [shifts, current](const DateTimeRange& range) {
            shifts->setPeriod(DateRange{range.start, range.end});
            current->refresh();
        });
        layout->addWidget(picker, 0, Qt::AlignLeft);
        layout->addWidget(current);
        layout->addWidget(shifts);
        layout->addStretch(1);
        auto* page = new MainLayout(content);
        if (page->home()) page->home()->setTitle(i18n::tr(QStringLiteral("shifts")));
        return page;
    });
}
