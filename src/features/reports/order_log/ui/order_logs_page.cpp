/*
 * Builds the log page in its two kinds and registers a route for each. The constructor creates the
 * controller under the page's own scope, adds the controls for the archive kind, then joins list,
 * model and delegate. From there each change the controller reports leads to redraw(), which
 * refreshes the model, while a click on a receipt button comes back as a row number and opens the
 * dialog for that row's order.
 */
#include "features/reports/order_log/ui/order_logs_page.h"

#include "components/input/custom_checkbox.h"
#include "components/input/custom_date_time_picker.h"
#include "features/reports/order_log/order_logs_controller.h"
#include "features/reports/order_log/ui/log_entry_delegate.h"
#include "features/reports/receipt/ui/receipt_dialog.h"
#include "screen/router.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

#include <QHBoxLayout>
#include <QListView>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// The frame's app bar and margins take this much of the window's height.
constexpr int listWindowLess = 150;
}  // namespace

// Creates the body up front so that the base class and the layout built in the other constructor
// get the same widget.
OrderLogsPage::OrderLogsPage(Kind kind, QWidget* parent) : OrderLogsPage(kind, new QWidget, parent) {}

OrderLogsPage::OrderLogsPage(Kind kind, QWidget* body, QWidget* parent) : MainLayout(body, nullptr, parent)
{
    if (home()) {
        home()->setTitle(i18n::tr(kind == Kind::archive ? "archive order" : "archive order monitoring"));
    }
    // The page itself is the scope key; the destructor removes the scope with the same key.
    controller_ = services().put(std::make_unique<OrderLogsController>(), false, this);

    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(12);

    // On the monitoring page period_ and refusals_ stay null, and resizeEvent relies on that.
    if (kind == Kind::archive) {
        auto* controls = new QHBoxLayout;
        period_ = new CustomDateTimePicker(controller_->period());
        period_->setObjectName(QStringLiteral("logPeriod"));
        refusals_ = new CustomCheckbox(QStringLiteral("refuse"), i18n::tr("refuse"), false);
        refusals_->setFixedWidth(150);
        controls->addWidget(period_);
        controls->addWidget(refusals_);
        controls->addStretch();
        column->addLayout(controls);
        connect(period_, &CustomDateTimePicker::picked, controller_.data(), &OrderLogsController::setPeriod);
        connect(refusals_, &CustomCheckbox::changed, controller_.data(), &OrderLogsController::setRefusalsOnly);
    }

    list_ = new QListView;
    list_->setObjectName(QStringLiteral("orderLog"));
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setMouseTracking(true);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setResizeMode(QListView::Adjust);
    model_ = new LogEntryModel(controller_, kind == Kind::archive, this);
    // The list must be the parent, since sizeHint takes the row width from it.
    auto* delegate = new LogEntryDelegate(list_);
    list_->setModel(model_);
    list_->setItemDelegate(delegate);
    column->addWidget(list_, 1);
    connect(delegate, &LogEntryDelegate::receipt, this, [this](int row) {
        const LogEntry& entry = model_->entry(row);
        // Entries without an order open nothing.
        if (entry.order) {
            ReceiptDialog::showReciept(this, *entry.order);
        }
    });
    connect(controller_.data(), &BaseUtils::changed, this, &OrderLogsPage::redraw);
}

OrderLogsPage::~OrderLogsPage()
{
    services().removeScope(this);
}

void OrderLogsPage::redraw()
{
    // A tick must not move what the user is reading.
    const int position = list_->verticalScrollBar()->value();
    // The refresh resets the whole model, so the scroll position is read before it and put back
    // after it.
    model_->refresh();
    list_->verticalScrollBar()->setValue(position);
}

void OrderLogsPage::resizeEvent(QResizeEvent* event)
{
    MainLayout::resizeEvent(event);
    // In a window 900 high the list gets 900 - 150 - 56 = 694 on the archive page and 750 on the
    // monitoring page. The lower bound of 0 keeps a very small window from giving a negative
    // height.
    list_->setFixedHeight(std::max(0, window()->height() - listWindowLess - (period_ ? 56 : 0)));
}

void registerOrderLogPages(Router& router)
{
    router.registerPage(QStringLiteral("/report_archive_order"),
                        [](const RouteMatch&, const QVariantMap&) { return new OrderLogsPage(OrderLogsPage::Kind::archive); });
    router.registerPage(QStringLiteral("/report_archive_monitoring"), [](const RouteMatch&, const QVariantMap&) {
        return new OrderLogsPage(OrderLogsPage::Kind::monitoring);
    });
}
