/*
 * Lays out the rows of an income as a header, a grid of lines and an optional total. The
 * constructor builds the fixed parts once, and setRows empties the grid and fills it again from
 * the list it is given. The view keeps no copy of the rows: a remove button only emits the index
 * of its line, and the owner is expected to change its list and call setRows again. Header and
 * lines are separate grids, kept in step by the same column stretches.
 */
#include "features/warehouse/ui/income_rows_view.h"

#include "components/button/remove_button.h"
#include "features/catalog/products/product_texts.h"
#include "features/warehouse/income/income_draft.h"
#include "utils/formats.h"
#include "utils/translations.h"

#include <QGridLayout>
#include <QJsonValue>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace {

QLabel* cell(const QString& text, const QString& objectName = QStringLiteral("incomeCell"))
{
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    return label;
}

QLabel* bold(const QString& text)
{
    QLabel* label = cell(text, QStringLiteral("incomeHeader"));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QString priceText(const QJsonValue& price)
{
    // A price that is not a number leaves the cell blank. The fixed format avoids exponents and
    // the shortest precision avoids padding, so 12.5 stays 12.5 and 1000000 is written out in
    // full.
    return price.isDouble() ? QString::number(price.toDouble(), 'f', QLocale::FloatingPointShortest) : QString();
}

void stretchColumns(QGridLayout* grid, bool withPrice)
{
    // The header and the lines must both get these values, or their columns drift apart. Without
    // prices, column 2 stays empty and takes no share of the width.
    grid->setColumnStretch(0, 7);
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, withPrice ? 2 : 0);
    grid->setColumnStretch(3, 1);
}

} // namespace

IncomeRowsView::IncomeRowsView(bool withPrice, bool withSum, QWidget* parent)
    : QWidget(parent), withPrice_(withPrice), grid_(new QGridLayout), body_(new QWidget)
{
    setObjectName(QStringLiteral("incomeRows"));
    auto* header = new QGridLayout;
    header->addWidget(bold(i18n::tr("name")), 0, 0);
    header->addWidget(bold(i18n::tr("amount")), 0, 1);
    if (withPrice_) {
        header->addWidget(bold(i18n::tr("price")), 0, 2);
    }
    // Holds the place of the remove button, so that the header columns are as wide as those of the
    // lines.
    auto* spacer = new QWidget;
    spacer->setFixedWidth(RemoveButton::side);
    header->addWidget(spacer, 0, 3);
    stretchColumns(header, withPrice_);

    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setVerticalSpacing(6);
    stretchColumns(grid_, withPrice_);
    body_->setLayout(grid_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addLayout(header);
    column->addWidget(body_);
    if (withSum) {
        auto* footer = new QGridLayout;
        // Stays null without a sum, which setRows checks before it writes the total.
        total_ = bold(QString());
        total_->setObjectName(QStringLiteral("incomeTotal"));
        footer->addWidget(bold(i18n::tr("sum")), 0, 0);
        footer->addWidget(new QWidget, 0, 1);
        footer->addWidget(total_, 0, 2);
        footer->setColumnStretch(0, 7);
        footer->setColumnStretch(1, 2);
        // The total spans the price and remove columns: 2 + 1 gives 3, so with prices it starts
        // where the price does.
        footer->setColumnStretch(2, 3);
        column->addLayout(footer);
    }
    column->addStretch(1);
}

void IncomeRowsView::setRows(const QList<PendingIncomeRow>& rows, double total)
{
    // Taking the item at 0 moves the rest down, so the loop ends when the grid is empty. The
    // layout gives up the item, which is deleted here; its widget is a separate object.
    while (QLayoutItem* item = grid_->takeAt(0)) {
        // A row's own remove button is in the middle of its click: let it go once that is over.
        if (QWidget* widget = item->widget()) {
            // The widget lives until the event loop gets to it, so it is hidden now to keep it
            // from showing through the new lines.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    for (int index = 0; index < rows.size(); ++index) {
        const PendingIncomeRow& row = rows.at(index);
        grid_->addWidget(cell(interfaceName(row.product)), index, 0);
        grid_->addWidget(
            cell(formats::decimalText(IncomeDraft::amountOf(row)) + QLatin1Char(' ') + unitName(row.product)), index, 1);
        if (withPrice_) {
            grid_->addWidget(cell(priceText(IncomeDraft::priceOf(row))), index, 2);
        }
        auto* remove = new RemoveButton;
        remove->setObjectName(QStringLiteral("removeRow"));
        // The index is fixed when the line is built and holds only until the owner's list changes,
        // so each change needs a new setRows.
        connect(remove, &QPushButton::clicked, this, [this, index] { emit removeRequested(index); });
        grid_->addWidget(remove, index, 3);
    }
    lines_ = static_cast<int>(rows.size());
    if (total_) {
        total_->setText(formats::decimalText(total));
    }
}
