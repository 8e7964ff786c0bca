#include "features/reports/order_report/ui/order_report_pages.h"

#include "components/input/custom_date_time_picker.h"
#include "components/input/dropdown_input.h"
#include "config/globals.h"
#include "features/reports/order_report/order_report_controllers.h"
#include "features/reports/order_report/ui/order_report_panels.h"
#include "features/reports/order_report/ui/report_list.h"
#include "ports/navigator.h"
#include "screen/main_layout.h"
#include "screen/router.h"
#include "utils/formats.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QWidget* backArrow(QWidget* parent)
{
    auto* back = new QPushButton(QStringLiteral("←"), parent);
    back->setObjectName(QStringLiteral("backArrow"));
    back->setFlat(true);
    back->setFixedWidth(40);
    QObject::connect(back, &QPushButton::clicked, back, [] {
        if (auto* navigator = services().find<Navigator>()) navigator->back();
    });
    return back;
}

DateRange toDateRange(const DateTimeRange& range)
{
    return DateRange{range.start, range.end};
}

// A panel as a page of its own: the period box above it reloads it.
template <class Panel> QWidget* periodPage(const QString& titleKey)
{
    const DateRange period = report_period::lastDay();
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    auto* picker = new CustomDateTimePicker(DateTimeRange{period.start, period.end}, CustomDateTimePicker::defaultFormat, content);
    auto* panel = new Panel(period, content);
    QObject::connect(picker, &CustomDateTimePicker::changed, panel,
                     [panel](const DateTimeRange& range) { panel->setPeriod(toDateRange(range)); });
    layout->addWidget(picker, 0, Qt::AlignLeft);
    layout->addWidget(panel);
    auto* page = new MainLayout(content);
    if (page->home()) page->home()->setTitle(i18n::tr(titleKey));
    return page;
}

}  // namespace

WaiterOrderList::WaiterOrderList(const QVariantMap& arguments, QWidget* parent)
    : QWidget(parent)
{
    const auto orders = arguments.value(QStringLiteral("orders")).value<QList<Orders>>();
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(backArrow(this));
    top->addWidget(reportHeading(QStringLiteral("Заказы"), this), 1);
    layout->addLayout(top);
    auto* list = new ReportList({QString(), QString(), QString(), QString()}, this);
    list->horizontalHeader()->hide();
    QList<QStringList> lines;
    for (const OrderLine& line : orderLines(orders, globals().tableList, globals().lang)) {
        lines.append({line.leading, line.title, line.subtitle, line.trailing});
    }
    list->setLines(lines);
    layout->addWidget(list, 1);
}

OrderDepartmentProduct::OrderDepartmentProduct(QWidget* parent)
    : QWidget(parent), controller_(new OrderDepartmentProductsController(this)), sections_(new QWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    auto* filters = new QHBoxLayout;
    const DateRange period = controller_->period();
    auto* picker = new CustomDateTimePicker(DateTimeRange{period.start, period.end}, QString::fromLatin1(formats::sendFormat), this);
    auto* department = new DropdownInput(QStringLiteral("department"), i18n::tr(QStringLiteral("select")), {}, QVariant(), false, this);
    department->setFixedWidth(150);
    filters->addWidget(picker);
    filters->addWidget(department);
    filters->addStretch(1);
    layout->addLayout(filters);
    layout->addWidget(sections_);
    layout->addStretch(1);
    new QVBoxLayout(sections_);

    connect(picker, &CustomDateTimePicker::changed, controller_,
            [this](const DateTimeRange& range) { controller_->setPeriod(toDateRange(range)); });
    connect(department, &DropdownInput::chosen, controller_, [this](const QVariant& index) {
        controller_->chooseDepartment(index.toInt() > 0 ? std::optional<int>(index.toInt()) : std::nullopt);
    });
    connect(controller_, &OrderDepartmentProductsController::changed, this, [this, department] {
        QList<OptionEntry> entries{{0, i18n::tr(QStringLiteral("select"))}};
        for (const Department& d : controller_->departments()) {
            entries.append({d.id, d.getProp(QStringLiteral("name_") + globals().lang).value_or(QString())});
        }
        department->setEntries(entries, controller_->chosen().value_or(0));
        redraw();
    });
    controller_->onInit();
}

void OrderDepartmentProduct::redraw()
{
    auto* layout = static_cast<QVBoxLayout*>(sections_->layout());
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const DepartmentSection& section : controller_->sections()) {
        layout->addWidget(reportHeading(section.title, sections_));
        if (section.lines.isEmpty()) continue;
        auto* list = new ReportList({QStringLiteral("№"), QStringLiteral("Продукт"), QStringLiteral("Количество")}, sections_);
        QList<QStringList> lines;
        for (const ProductLine& line : section.lines) lines.append(line.cells);
        list->setLines(lines);
        list->setMinimumHeight(int(std::min<qsizetype>(lines.size(), 8) + 1) * 32);
        layout->addWidget(list);
    }
}

void registerOrderReportPages(Router& router)
{
    router.registerPage(QString::fromLatin1(waiterOrderListRoute),
                        [](const RouteMatch&, const QVariantMap& arguments) { return new WaiterOrderList(arguments); });
    router.registerPage(QStringLiteral("/order-department-products"), [](const RouteMatch&, const QVariantMap&) {
        return new MainLayout(new OrderDepartmentProduct);
    });
    router.registerPage(QStringLiteral("/order-earns"), [](const RouteMatch&, const QVariantMap&) {
        return periodPage<OrderEarnsPanel>(QStringLiteral("earnings by waiter"));
    });
    router.registerPage(QStringLiteral("/order-products"), [](const RouteMatch&, const QVariantMap&) {
        return periodPage<OrderProductPanel>(QStringLiteral("products sold"));
    });
}
