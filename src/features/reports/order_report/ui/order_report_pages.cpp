/*
 * Builds the order report pages and registers their routes. Two kinds of page exist: widgets with
 * their own content (the order list and the department report), and panels that periodPage wraps
 * with a period box. The order list is filled once from its route arguments, while the department
 * report owns a scoped controller and redraws on its changed signal. Choices in the department
 * page's filters go to the controller, and the result comes back through redraw.
 */
#include "features/reports/order_report/ui/order_report_pages.h"

#include "components/input/custom_date_time_picker.h"
#include "components/input/dropdown_input.h"
#include "config/globals.h"
#include "features/home/home_controller.h"
#include "features/reports/order_report/order_report_controllers.h"
#include "features/reports/order_report/ui/order_report_panels.h"
#include "features/reports/order_report/ui/report_list.h"
#include "features/reports/receipt/ui/receipt_dialog.h"
#include "ports/navigator.h"
#include "screen/router.h"
#include "utils/formats.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A panel as a page of its own: the period box above it; a confirmed period reloads it.
template <class Panel> QWidget* periodPage(const char* titleKey)
{
    // One value seeds both the picker and the first reload below, so the box shows exactly the
    // period the panel asks for.
    const DateTimeRange period = report_period::lastDay();
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(24, 16, 24, 16);
    auto* picker = new CustomDateTimePicker(period, CustomDateTimePicker::defaultFormat, content);
    picker->setObjectName(QStringLiteral("reportPeriod"));
    auto* panel = new Panel(content);
    QObject::connect(picker, &CustomDateTimePicker::picked, panel, &Panel::reload);
    layout->addWidget(picker, 0, Qt::AlignLeft);
    layout->addWidget(panel, 1);
    auto* page = new MainLayout(content);
    if (page->home()) page->home()->setTitle(i18n::tr(QString::fromLatin1(titleKey)));
    // The picker's signal covers only later choices, so the first load is started here.
    panel->reload(period);
    return page;
}

}  // namespace

QWidget* pushedPageTop(const QString& heading, QWidget* parent)
{
    auto* top = new QWidget(parent);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    auto* back = new QPushButton(QStringLiteral("←"), top);
    back->setObjectName(QStringLiteral("backArrow"));
    back->setFlat(true);
    back->setFixedWidth(40);
    back->setCursor(Qt::PointingHandCursor);
    QObject::connect(back, &QPushButton::clicked, back, [] {
        // The navigator is looked up at the moment of the click; when none is registered the click
        // does nothing.
        if (auto* navigator = services().find<Navigator>()) navigator->back();
    });
    row->addWidget(back);
    row->addWidget(reportHeading(heading, top), 1);
    return top;
}

WaiterOrderList::WaiterOrderList(const QVariantMap& arguments, QWidget* parent)
    : QWidget(parent), list_(new ReportList({QString(), QString(), QString(), QString()}, this))
{
    setObjectName(QStringLiteral("waiterOrderList"));
    // A missing or differently typed argument yields an empty list, and the page then shows no
    // line.
    const auto orders = arguments.value(QStringLiteral("orders")).value<QList<Orders>>();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(pushedPageTop(QStringLiteral("Заказы"), this));
    list_->horizontalHeader()->hide();
    QList<QStringList> lines;
    for (const OrderLine& line : orderLines(orders, globals().tableList, globals().lang)) {
        lines.append({line.leading, line.title, line.subtitle, line.trailing});
    }
    list_->setLines(lines);
    layout->addWidget(list_, 1);
    // The lambda keeps its own copy of the orders, because it outlives the constructor. The tapped
    // row serves as the index into them, so orderLines must give one line per order, in the same
    // sequence.
    connect(list_, &ReportList::lineTapped, this, [this, orders](int row) {
        if (row >= 0 && row < orders.size()) ReceiptDialog::showReciept(this, orders[row]);
    });
}

// Delegating lets the body exist before the MainLayout base is constructed with it, while the
// private constructor still has the pointer to fill it.
OrderDepartmentProduct::OrderDepartmentProduct(QWidget* parent) : OrderDepartmentProduct(new QWidget, parent) {}

OrderDepartmentProduct::OrderDepartmentProduct(QWidget* body, QWidget* parent)
    : MainLayout(body, nullptr, parent), sections_(new QWidget)
{
    // The controller is registered with this page as its scope and the destructor removes that
    // scope. It has to come first, since the period box below already reads its period.
    controller_ = services().put(std::make_unique<OrderDepartmentProductsController>(), false, this);

    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(24, 16, 24, 16);
    auto* filters = new QHBoxLayout;
    period_ = new CustomDateTimePicker(controller_->period(), QString::fromLatin1(formats::sendFormat), body);
    period_->setObjectName(QStringLiteral("departmentPeriod"));
    // Entry 0 stands for no department chosen; redraw puts it at the head of the list again each
    // time.
    department_ = new DropdownInput(QStringLiteral("department"), i18n::tr(QStringLiteral("select")),
                                    {{0, i18n::tr(QStringLiteral("select"))}}, 0, false, body);
    department_->setFixedWidth(150);
    filters->addWidget(period_);
    filters->addWidget(department_);
    filters->addStretch(1);
    // The empty text leaves only the export button visible, and the fixed width keeps the header
    // from stretching across the filter row.
    auto* exportButton = reportHeader(QString(), [this] { controller_->exportExcel(); }, body);
    exportButton->setFixedWidth(40);
    filters->addWidget(exportButton);
    layout->addLayout(filters);

    auto* scroll = new QScrollArea(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(sections_);
    // The layout installs itself on sections_. Redraw casts sections_->layout() to QVBoxLayout
    // without a check, so the type here and there must stay the same.
    new QVBoxLayout(sections_);
    layout->addWidget(scroll, 1);

    connect(period_, &CustomDateTimePicker::picked, controller_.data(), &OrderDepartmentProductsController::setPeriod);
    connect(department_, &DropdownInput::chosen, controller_.data(), [this](const QVariant& index) {
        // The dropdown's value is the department id: 7 filters by department 7, while 0 or an
        // empty value clears the filter.
        controller_->chooseDepartment(index.toInt() > 0 ? std::optional<int>(index.toInt()) : std::nullopt);
    });
    connect(controller_.data(), &OrderDepartmentProductsController::changed, this, &OrderDepartmentProduct::redraw);
    // Draws once without waiting for a signal, so the page starts from whatever the controller
    // already holds.
    redraw();
}

OrderDepartmentProduct::~OrderDepartmentProduct()
{
    services().removeScope(this);
}

void OrderDepartmentProduct::redraw()
{
    QList<OptionEntry> entries{{0, i18n::tr(QStringLiteral("select"))}};
    for (const Department& d : controller_->departments()) {
        // The name is picked by the current language, as in "name_" plus the language code; a
        // department without that property gets an empty label.
        entries.append({d.id, d.getProp(QStringLiteral("name_") + globals().lang).value_or(QString())});
    }
    // The choice is set again together with the new entries, with 0 standing in when no department
    // is chosen.
    department_->setEntries(entries, controller_->chosen().value_or(0));

    auto* layout = static_cast<QVBoxLayout*>(sections_->layout());
    // takeAt only detaches an item, so the widget and the item are both deleted by hand. The
    // stretch added at the end has no widget, and deleting null does nothing; leaving it in place
    // would pile up one more stretch per redraw.
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const DepartmentSection& section : controller_->sections()) {
        layout->addWidget(reportHeading(section.title, sections_));
        // A department without lines keeps its heading but gets no table.
        if (section.lines.isEmpty()) continue;
        auto* list = new ReportList({QStringLiteral("№"), QStringLiteral("Продукт"), QStringLiteral("Количество")}, sections_);
        list->setObjectName(QStringLiteral("departmentLines"));
        list->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        QList<QStringList> lines;
        for (const ProductLine& line : section.lines) lines.append(line.cells);
        list->setLines(lines);
        // Every line shows: the page scrolls, not each department's list.
        const int height = list->horizontalHeader()->sizeHint().height() + list->verticalHeader()->defaultSectionSize() * int(lines.size()) + 4;
        // With a header of 30 pixels, rows of 30 and five lines, the height is 30 + 150 + 4 = 184.
        // The minimum is set as well as the maximum because ReportList starts with a minimum of
        // 160, which would leave a gap under a short list.
        list->setMinimumHeight(height);
        list->setMaximumHeight(height);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        layout->addWidget(list);
    }
    // Takes up the spare height, so that few sections stay at the top instead of spreading out.
    layout->addStretch(1);
}

void registerOrderReportPages(Router& router)
{
    // Each factory returns a newly built page, so no state passes from one visit to the next
    // through the widgets.
    router.registerPage(QString::fromLatin1(waiterOrderListRoute),
                        [](const RouteMatch&, const QVariantMap& arguments) { return new WaiterOrderList(arguments); });
    router.registerPage(QStringLiteral("/order-department-products"),
                        [](const RouteMatch&, const QVariantMap&) { return new OrderDepartmentProduct; });
    router.registerPage(QStringLiteral("/order-earns"), [](const RouteMatch&, const QVariantMap&) {
        return periodPage<OrderEarnsPanel>("earnings by waiter");
    });
    router.registerPage(QStringLiteral("/order-products"), [](const RouteMatch&, const QVariantMap&) {
        return periodPage<OrderProductPanel>("products sold");
    });
}
