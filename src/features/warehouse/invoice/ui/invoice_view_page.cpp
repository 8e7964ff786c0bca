/*
 * Builds one page for two kinds of invoice, each with its own controller; a factory fills exactly
 * one of provider_ and filial_, and the rest of the code branches on which is set. Every changed
 * signal of that controller leads to redraw, which throws the content widget away and builds it
 * again from the controller's state, so no widget inside it keeps state between draws. User
 * actions go the other way, from the chips and the floating button to the controller. The floating
 * button belongs to the page and outlives the redraws, so redraw sets its icon, tooltip and
 * visibility anew.
 */
#include "features/warehouse/invoice/ui/invoice_view_page.h"

#include "components/button/filled_button.h"
#include "components/theme/theme.h"
#include "components/theme/tinted_icon.h"
#include "features/warehouse/document_texts.h"
#include "features/warehouse/invoice/invoice_view_controllers.h"
#include "features/warehouse/invoice/ui/decision_dialog.h"
#include "features/warehouse/ui/acceptance_icon.h"
#include "utils/formats.h"
#include "utils/translations.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int iconSize = 32;

// One line of either kind of invoice as the view shows it.
struct ViewItem {
    QString name;
    QString amount;
    // Empty for a transfer, which still gets the cell so that the columns line up.
    QString price;
    QJsonArray attributes;
};

QLabel* boldLabel(const QString& text)
{
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// Name, amount and price in the widths 7 : 2 : 3.
QHBoxLayout* itemRow(QWidget* name, QWidget* amount, QWidget* price)
{
    // The stretch factors share out what the two gaps leave: at 1200 pixels, 1176 remain and the
    // cells get 686, 196 and 294, unless a cell's minimum width asks for more. The header uses
    // this row too, so both follow the same proportions.
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(name, 7);
    row->addWidget(amount, 2);
    row->addWidget(price, 3);
    return row;
}

// A box per attribute entry: each "name: value" of the entry underlined, then its amount.
QWidget* attributeBox(const QJsonObject& entry)
{
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("attributeBox"));
    box->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(8, 4, 8, 4);
    const QJsonArray names = entry.value(QStringLiteral("names")).toArray();
    const QJsonArray values = entry.value(QStringLiteral("values")).toArray();
    // Names and values pair up by index. A value past the end of its array reads as undefined and
    // prints as empty text. Going through QVariant lets numbers print as well as strings, where
    // QJsonValue::toString would give nothing for a number.
    for (qsizetype i = 0; i < names.size(); ++i) {
        auto* pair = new QLabel(names.at(i).toVariant().toString() + QStringLiteral(": ") +
                                values.at(i).toVariant().toString());
        QFont font = pair->font();
        font.setUnderline(true);
        pair->setFont(font);
        layout->addWidget(pair);
    }
    layout->addWidget(new QLabel(i18n::tr("amount") + QStringLiteral(": ") +
                                 entry.value(QStringLiteral("amount")).toVariant().toString()));
    layout->addStretch();
    return box;
}

} // namespace

InvoiceViewPage::InvoiceViewPage(QWidget* body)
    : DocumentPage(body, floatingButton(QStringLiteral("check"))), body_(body)
{
    column_ = new QVBoxLayout(body_);
    column_->setContentsMargins(24, 16, 24, 16);
    actionButton()->setObjectName(QStringLiteral("fabToggle"));
    actionButton()->hide();
    // The controller is asked at the moment of the click, so one connection serves both roles of
    // the button. On a transfer page provider_ is null and the click goes straight to the
    // decision.
    connect(actionButton(), &QPushButton::clicked, this, [this] {
        if (provider_ && provider_->labelsOpen()) {
            provider_->printLabels();
        } else {
            decide();
        }
    });
}

InvoiceViewPage* InvoiceViewPage::invoiceView(int invoiceId)
{
    auto* page = new InvoiceViewPage(new QWidget);
    // The pointer has to be stored before connectTo, because the redraw in there reads it to know
    // which kind of invoice to show.
    page->provider_ = page->registerController(std::make_unique<InvoiceViewController>(invoiceId));
    page->connectTo(page->provider_);
    return page;
}

InvoiceViewPage* InvoiceViewPage::invoiceFilialView(int invoiceId)
{
    auto* page = new InvoiceViewPage(new QWidget);
    page->filial_ = page->registerController(std::make_unique<InvoiceFilialViewController>(invoiceId));
    page->connectTo(page->filial_);
    return page;
}

void InvoiceViewPage::connectTo(BaseUtils* controller)
{
    connect(controller, &BaseUtils::changed, this, &InvoiceViewPage::redraw);
    // Draws the present state at once instead of waiting for the first signal; without an invoice
    // yet, that is an empty content widget and a hidden button.
    redraw();
}

void InvoiceViewPage::decide()
{
    // The lambda holds its own guarded copies of both pointers. If the controller is destroyed
    // while the dialog is open, its copy turns null and the answer is dropped instead of reaching
    // a dead object.
    DecisionDialog::ask(this, this, [provider = provider_, filial = filial_](int accept) {
        if (provider) {
            provider->invoicePaid(accept);
        } else if (filial) {
            filial->invoiceAccept(accept);
        }
    });
}

void InvoiceViewPage::addLabelRow(const QString& label, const QString& value)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(boldLabel(label));
    auto* text = new QLabel(value);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(text, 1);
    // The cast relies on redraw having given content_ a QVBoxLayout before any of the add helpers
    // run.
    static_cast<QVBoxLayout*>(content_->layout())->addLayout(row);
}

void InvoiceViewPage::addItemsHeader(bool withPrice)
{
    static_cast<QVBoxLayout*>(content_->layout())
        ->addLayout(itemRow(boldLabel(i18n::tr("name")), boldLabel(i18n::tr("amount")),
                            boldLabel(withPrice ? i18n::tr("price") : QString())));
}

void InvoiceViewPage::addChips()
{
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    // provider_ is used unchecked from here on, so this may be called only for a provider invoice,
    // as redraw does.
    for (const Filial& filial : globals().filialList) {
        auto* chip = new QPushButton(documents::interfaceName(filial));
        chip->setObjectName(QStringLiteral("filialChip"));
        chip->setCheckable(true);
        // The checked state comes from the controller, not from the button's own toggling: with
        // filialId() at 3, only a chip whose branch has id 3 is drawn filled.
        chip->setChecked(provider_->filialId() == filial.id);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(chip->isChecked()
                                ? Theme::resolveColours(QStringLiteral("QPushButton { background: @primary; color: white; "
                                                                       "border-radius: 14px; padding: 4px 14px; }"))
                                : Theme::resolveColours(QStringLiteral("QPushButton { background: transparent; color: @text; "
                                                                       "border: 1px solid @hint; border-radius: 14px; "
                                                                       "padding: 4px 14px; }")));
        // With the controller as context the connection ends when the controller does, so a late
        // click on a remaining chip calls nothing.
        connect(chip, &QPushButton::clicked, provider_.data(), [controller = provider_, id = filial.id] {
            controller->chooseFilial(id);
        });
        chips->addWidget(chip);
    }
    chips->addStretch();
    static_cast<QVBoxLayout*>(content_->layout())->addLayout(chips);
}

void InvoiceViewPage::redraw()
{
    // Deletion waits for the event loop because a redraw may be set off by a chip inside this very
    // widget, and that chip must survive until its click handler returns.
    if (content_) {
        content_->deleteLater();
    }
    content_ = new QWidget(body_);
    content_->setObjectName(QStringLiteral("invoiceView"));
    auto* layout = new QVBoxLayout(content_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    column_->addWidget(content_);
    // The old icon goes away with the old content, so acceptanceIcon() must not keep returning it
    // when the function leaves early below.
    icon_ = nullptr;

    // Three states: empty while undecided, otherwise true or false.
    std::optional<bool> accept;
    double total = 0;
    QList<ViewItem> items;
    bool decisionOpen = false;
    if (provider_ && provider_->invoice()) {
        const Invoice& invoice = *provider_->invoice();
        accept = invoice.accept;
        total = invoice.totalSum;
        decisionOpen = provider_->decisionOpen();
        // These three labels have always stood untranslated.
        addLabelRow(QStringLiteral("Фактура ID"), QString::number(invoice.id));
        addLabelRow(QStringLiteral("Провайдер"), invoice.provider ? documents::interfaceName(*invoice.provider) : QString());
        addLabelRow(QStringLiteral("Дата"), documents::fullTime(invoice.createdAt));
        addItemsHeader(true);
        // A missing item list counts as an empty one, so the invoice still shows its labels and
        // total.
        for (const InvoiceItems& item : invoice.invoiceItems.value_or(QList<InvoiceItems>{})) {
            items.append({documents::interfaceName(item.product), documents::amountWithUnit(item.product, item.amount),
                          formats::decimalText(item.price), item.attributes.value_or(QJsonArray{})});
        }
    } else if (filial_ && filial_->invoice()) {
        const InvoiceFilial& invoice = *filial_->invoice();
        accept = invoice.accept;
        total = invoice.totalSum;
        decisionOpen = filial_->decisionOpen();
        addLabelRow(i18n::tr("faktura") + QStringLiteral(" ID"), QString::number(invoice.id));
        addLabelRow(i18n::tr("filial"), documents::interfaceName(invoice.filial));
        addLabelRow(i18n::tr("date"), documents::fullTime(invoice.createdAt));
        // Transfers carry no price: the column stays empty.
        addItemsHeader(false);
        for (const InvoiceFilialItems& item : invoice.filialInvoiceItems.value_or(QList<InvoiceFilialItems>{})) {
            items.append({documents::interfaceName(item.product), documents::amountWithUnit(item.product, item.amount),
                          QString(), {}});
        }
    } else {
        // No invoice to show: the content stays empty, and the button is hidden since there is
        // nothing to decide or print.
        actionButton()->hide();
        return;
    }

    icon_ = new QLabel(content_);
    icon_->setObjectName(QStringLiteral("acceptanceIcon"));
    icon_->setPixmap(acceptance_icon::pixmap(accept, iconSize));
    // An undecided invoice gives an invalid QVariant, which keeps it distinct from a refused one,
    // whose property is false.
    icon_->setProperty("accept", accept ? QVariant(*accept) : QVariant());
    // The first entry of the layout must be the row made by the first addLabelRow call, the one
    // with the id. Its text has stretch 1 and takes the free width, which pushes the icon to the
    // right edge. Anything put into the layout before that row would break this cast.
    auto* top = static_cast<QHBoxLayout*>(layout->itemAt(0)->layout());
    top->addWidget(icon_, 0, Qt::AlignRight | Qt::AlignTop);

    auto* itemsArea = new QScrollArea;
    itemsArea->setWidgetResizable(true);
    itemsArea->setFrameShape(QFrame::NoFrame);
    auto* itemsBox = new QWidget;
    auto* itemsLayout = new QVBoxLayout(itemsBox);
    itemsLayout->setContentsMargins(0, 0, 0, 0);
    for (const ViewItem& item : items) {
        itemsLayout->addLayout(itemRow(new QLabel(item.name), new QLabel(item.amount), new QLabel(item.price)));
        for (const QJsonValue& entry : item.attributes) {
            itemsLayout->addWidget(attributeBox(entry.toObject()));
        }
    }
    itemsLayout->addStretch();
    itemsArea->setWidget(itemsBox);
    // Keeps 430 pixels of the window for everything else, but never goes below 160: a window 900
    // high gives 470, one 500 high would give 70 and so gets 160.
    itemsArea->setMinimumHeight(qMax(160, window()->height() - 310 - 120));
    layout->addWidget(itemsArea, 1);

    // This tests whether a decision exists, not what it was: a refused invoice holds false, counts
    // as decided and gets no chips.
    if (provider_ && !accept) {
        addChips();
    }
    auto* footer = new QHBoxLayout;
    footer->addWidget(boldLabel(i18n::tr("sum")));
    auto* sum = new QLabel(formats::decimalText(total));
    sum->setObjectName(QStringLiteral("invoiceSum"));
    footer->addWidget(sum, 1);
    layout->addLayout(footer);

    // An accepted provider invoice offers its labels where the decision stood.
    const bool labels = provider_ && provider_->labelsOpen();
    if (labels) {
        // Progress is there only during a print run; a pair of 3 and 10 shows as "3 / 10".
        if (const auto progress = provider_->labelProgress()) {
            auto* printing = new QLabel(QStringLiteral("%1 / %2").arg(progress->first).arg(progress->second));
            printing->setObjectName(QStringLiteral("labelProgress"));
            footer->addWidget(printing, 0, Qt::AlignRight);
        }
    }
    actionButton()->setIcon(TintedIcon::icon(labels ? QStringLiteral("printer") : QStringLiteral("check"), Qt::white,
                                             actionButton()->iconSize()));
    actionButton()->setToolTip(labels ? i18n::tr("print barcode") : QString());
    // Disabled only while labels are being printed, so a second click can't start another run. As
    // the decision button it is enabled again, which matters because the same button carries over
    // between redraws.
    actionButton()->setEnabled(!labels || !provider_->labelProgress());
    actionButton()->setVisible(decisionOpen || labels);
}
