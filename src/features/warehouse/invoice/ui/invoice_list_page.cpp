/*
 * Builds the list page for provider invoices or for transfers to branches: a table, its total, an
 * export button and a filter. Each factory registers its controller with the page, describes the
 * columns as functions that read the controller's current list by row, and leaves the common
 * layout to build(). Which of providers_ and filials_ is set decides later what a click opens and
 * what the filter offers. The controller's changed signal leads to redraw(), which refreshes the
 * model and the total, so the page keeps no copy of the rows.
 */
#include "features/warehouse/invoice/ui/invoice_list_page.h"

#include "components/button/filled_button.h"
#include "components/table/data_table.h"
#include "components/theme/theme.h"
#include "features/warehouse/document_texts.h"
#include "features/warehouse/invoice/invoice_list_controllers.h"
#include "features/warehouse/invoice/invoice_period.h"
#include "features/warehouse/invoice/ui/invoice_filter.h"
#include "features/warehouse/invoice/ui/paid_sum_modal.h"
#include "features/warehouse/ui/acceptance_icon.h"
#include "features/warehouse/ui/document_table_model.h"
#include "features/warehouse/ui/warehouse_widgets.h"
#include "ports/navigator.h"
#include "utils/translations.h"

#include <QHeaderView>
#include <QPointer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// The provider list's columns: "№", date, provider, payment, sum, and the decision's icon.
constexpr int paidColumn = 3;
// Room for the decision's icon alone; this column has neither a heading nor text.
constexpr int iconColumnWidth = 56;

// Draws a cell's icon at its right end (the branch list's sum cell carries the decision there).
class IconAtRightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base fills in the cell's text and icon first; after that just the icon's side is
        // changed from the usual left.
        QStyledItemDelegate::initStyleOption(option, index);
        option->decorationPosition = QStyleOptionViewItem::Right;
    }
};

QString dateOf(const QString& createdAt)
{
    return documents::listTime(createdAt);
}

} // namespace

// The body widget is also kept in body_, because build() puts the layout on it only after the
// factory has described the columns.
InvoiceListPage::InvoiceListPage(QWidget* body)
    : DocumentPage(body, floatingButton(QStringLiteral("calendar"))), body_(body)
{}

InvoiceListPage* InvoiceListPage::invoiceList()
{
    auto* page = new InvoiceListPage(new QWidget);
    auto* controller = page->registerController(std::make_unique<InvoiceListController>());
    page->providers_ = controller;
    // The return type is written out so that the function gives a reference into the controller's
    // list; without it, each cell read would copy a whole invoice. The reference is good only
    // until the list is replaced.
    const auto invoice = [controller](int row) -> const Invoice& { return controller->invoices().at(row); };
    QList<DocumentTableModel::Column> columns{
        DocumentTableModel::text(QStringLiteral("№"), [invoice](int row) { return QString::number(invoice(row).id); }),
        DocumentTableModel::text(i18n::tr("date"), [invoice](int row) { return dateOf(invoice(row).createdAt); }),
        DocumentTableModel::text(i18n::tr("providers"),
                                 [invoice](int row) {
                                     // An invoice may come without a provider; its cell is then
                                     // empty.
                                     const auto& provider = invoice(row).provider;
                                     return provider ? documents::interfaceName(*provider) : QString();
                                 }),
        {i18n::tr("paid"),
         [invoice](int row, int role) -> QVariant {
             // A paid invoice shows its icon alone, an unpaid one its icon beside a zero sum.
             // Other roles get an empty value, which leaves the view's defaults in force.
             const bool paid = invoice(row).isPaid;
             if (role == Qt::DecorationRole) {
                 return acceptance_icon::paidIcon(paid);
             }
             if (role == Qt::DisplayRole && !paid) {
                 return documents::moneyText(0);
             }
             return {};
         }},
        DocumentTableModel::text(i18n::tr("sum"), [invoice](int row) { return documents::moneyText(invoice(row).totalSum); }),
        {QString(),
         [invoice](int row, int role) -> QVariant {
             return role == Qt::DecorationRole ? QVariant(acceptance_icon::icon(invoice(row).accept)) : QVariant();
         }},
    };
    // The guard makes the row count 0 once the controller is gone. The cell functions hold a plain
    // pointer to it, so they depend on there being no rows left to ask for.
    page->build(controller, new DocumentTableModel([guard = QPointer(controller)] { return guard ? static_cast<int>(guard->invoices().size()) : 0; },
                                                   columns, page));
    // Must follow build(), which creates the table and sets its model: the header has no sections
    // to address before that. With the six columns above, the last index is 5.
    page->table_->horizontalHeader()->setSectionResizeMode(columns.size() - 1, QHeaderView::Fixed);
    page->table_->setColumnWidth(static_cast<int>(columns.size()) - 1, iconColumnWidth);
    return page;
}

InvoiceListPage* InvoiceListPage::invoiceFilialList()
{
    auto* page = new InvoiceListPage(new QWidget);
    auto* controller = page->registerController(std::make_unique<InvoiceFilialListController>());
    page->filials_ = controller;
    const auto invoice = [controller](int row) -> const InvoiceFilial& { return controller->invoices().at(row); };
    QList<DocumentTableModel::Column> columns{
        DocumentTableModel::text(QStringLiteral("№"), [invoice](int row) { return QString::number(invoice(row).id); }),
        DocumentTableModel::text(i18n::tr("date"), [invoice](int row) { return dateOf(invoice(row).createdAt); }),
        DocumentTableModel::text(i18n::tr("filial"),
                                 [invoice](int row) { return documents::interfaceName(invoice(row).filial); }),
        {i18n::tr("sum"),
         [invoice](int row, int role) -> QVariant {
             // One cell carries both the sum as text and the decision as icon, which is why the
             // last column gets a delegate of its own below.
             if (role == Qt::DisplayRole) {
                 return documents::moneyText(invoice(row).totalSum);
             }
             if (role == Qt::DecorationRole) {
                 return acceptance_icon::icon(invoice(row).accept);
             }
             return {};
         }},
    };
    page->build(controller, new DocumentTableModel([guard = QPointer(controller)] { return guard ? static_cast<int>(guard->invoices().size()) : 0; },
                                                   columns, page));
    // A view does not take ownership of a delegate, so the table is also passed as its parent and
    // deletes it.
    page->table_->setItemDelegateForColumn(static_cast<int>(columns.size()) - 1, new IconAtRightDelegate(page->table_));
    return page;
}

// Lays out the page and wires it to the controller. The factories call it once, before they adjust
// single columns, since table_ does not exist earlier.
void InvoiceListPage::build(InvoiceListBase* controller, DocumentTableModel* model)
{
    controller_ = controller;
    model_ = model;
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(12);

    export_ = ::exportButton(QStringLiteral("invoicesExport"));
    auto* tools = new QHBoxLayout;
    tools->setContentsMargins(0, 0, 0, 0);
    tools->addStretch(1);
    tools->addWidget(export_);
    column->addLayout(tools);
    // The controller is the connection's context, so the connection ends with it. The lambda calls
    // exportExcel() without arguments, which selects the default path.
    connect(export_, &QPushButton::clicked, controller, [controller] { controller->exportExcel(); });

    table_ = new DataTable;
    table_->setObjectName(QStringLiteral("invoiceTable"));
    table_->setModel(model_);
    table_->setCursor(Qt::PointingHandCursor);
    column->addWidget(table_, 1);
    connect(table_, &QTableView::clicked, this, &InvoiceListPage::tapped);

    total_ = new QLabel;
    total_->setObjectName(QStringLiteral("invoiceTotal"));
    total_->setProperty("textStyle", QStringLiteral("displayLarge"));
    column->addWidget(total_);

    connect(actionButton(), &QPushButton::clicked, this, &InvoiceListPage::openFilter);
    connect(controller_.data(), &BaseUtils::changed, this, &InvoiceListPage::redraw);
    // The first call fills in the total, 0 before a load, and the table's height without waiting
    // for a change.
    redraw();
}

void InvoiceListPage::redraw()
{
    model_->refresh();
    if (controller_) {
        total_->setText(documents::moneyText(controller_->total()));
    }
    // Window less the app bar, the total and the margins, as the list has always stood.
    table_->setMinimumHeight(qMax(200, window()->height() - 150 - 120));
}

void InvoiceListPage::tapped(const QModelIndex& index)
{
    // May be absent; the payment dialog below works without it, while opening an invoice needs it.
    auto* navigator = services().find<Navigator>();
    if (providers_) {
        const Invoice& invoice = providers_->invoices().at(index.row());
        // In the payment column an unpaid invoice opens the payment dialog instead of its view,
        // and the return keeps the click from doing both. A paid invoice opens its view from this
        // column as well.
        if (index.column() == paidColumn && !invoice.isPaid) {
            // The callback keeps the id by value, not the invoice: that is a reference into the
            // controller's list, which a reload may replace while the dialog is open. The
            // controller is tested again before paid() is called.
            PaidSumModal::open(this, invoice, providers_, [controller = providers_, id = invoice.id](double sum, const QString& description) {
                if (controller) {
                    controller->paid(description, id, sum);
                }
            });
            return;
        }
        if (navigator) {
            navigator->to(QStringLiteral("/invoice-view/") + QString::number(invoice.id));
        }
    } else if (filials_ && navigator) {
        navigator->to(QStringLiteral("/invoice-filial-view/") + QString::number(filials_->invoices().at(index.row()).id));
    }
}

void InvoiceListPage::openFilter()
{
    if (!controller_) {
        return;
    }
    InvoiceFilter::Options options;
    // The period comes from this list's own filter, not from the shared one, so the sheet opens
    // with the days the list was loaded for.
    options.from = controller_->filter().value(invoice_period::from).toString();
    options.to = controller_->filter().value(invoice_period::to).toString();
    if (providers_) {
        options.partyKey = invoice_period::providerId;
        options.hint = i18n::tr("select provider");
        // If the providers have not been loaded yet, this adds nothing and the dropdown offers
        // just "all".
        for (const Provider& provider : providers_->providers()) {
            options.parties.append(OptionEntry{provider.id, documents::interfaceName(provider)});
        }
        // With no remembered provider, chosenParty stays an empty QVariant and no entry is
        // preselected. For branches nothing is ever preselected here.
        if (const auto remembered = invoice_period::rememberedProvider()) {
            options.chosenParty = *remembered;
        }
    } else {
        options.partyKey = invoice_period::filialId;
        options.hint = i18n::tr("select filial");
        for (const Filial& filial : globals().filialList) {
            options.parties.append(OptionEntry{filial.id, documents::interfaceName(filial)});
        }
    }
    // The result goes straight to the controller, which merges it into its filter and reloads; the
    // table follows through the changed signal.
    InvoiceFilter::open(this, options, controller_, [controller = controller_](const QVariantMap& result) {
        if (controller) {
            controller->applyFilter(result);
        }
    });
}
