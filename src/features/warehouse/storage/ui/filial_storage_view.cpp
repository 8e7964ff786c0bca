/*
 * Lets the user choose a branch, then shows its balances beside three summary figures. A choice in
 * the dropdown goes to the controller's loadList; the controller's changed signal then redraws the
 * summary here and the table inside the panel. Search and the level dialog work through the same
 * controller, which is registered with this page as its scope.
 */
#include "features/warehouse/storage/ui/filial_storage_view.h"

#include "components/input/dropdown_input.h"
#include "components/input/text_input.h"
#include "config/globals.h"
#include "features/warehouse/storage/filial_storage_controller.h"
#include "features/warehouse/storage/ui/balance_panel.h"
#include "features/warehouse/ui/warehouse_widgets.h"
#include "utils/formats.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// Each entry holds the caption to translate, then the key of its figure in the summary. Labels are
// made one per entry and matched by position, so the order here is the order on screen.
const QList<std::pair<const char*, const char*>> summaryKeys = {
    {"product count", "total_product_count"},
    {"product cost price", "products_cost_price"},
    {"product sale price", "products_sale_price"},
};

QList<OptionEntry> branchEntries()
{
    QList<OptionEntry> entries;
    for (const Filial& filial : globals().filialList) {
        // The property follows the language: for "en" it is "name_en". A branch without that name
        // is still listed, with an empty text.
        entries.append(
            OptionEntry{filial.id, filial.getProp(QStringLiteral("name_") + globals().lang).value_or(QString())});
    }
    return entries;
}

} // namespace

// The base takes the body and the button before this class's members exist, so both are made here
// and passed to the private constructor, which can then go on using them.
FilialStorageView::FilialStorageView(QWidget* parent)
    : FilialStorageView(new QWidget, roundButton(QStringLiteral("list"), QStringLiteral("levelButton")), parent)
{}

FilialStorageView::FilialStorageView(QWidget* body, QPushButton* level, QWidget* parent)
    : MainLayout(body, level, parent), level_(level)
{
    // Registered before the panel is built, because the panel takes the controller in its
    // constructor and connects to it there.
    controller_ = services().put(std::make_unique<FilialStorageController>(), false, this);

    search_ = new TextInput(i18n::tr("search"), QStringLiteral("search"), false);
    filials_ = new DropdownInput(QStringLiteral("filials"), i18n::tr("select filial"), branchEntries(), QVariant());
    panel_ = new BalancePanel(controller_);

    auto* choices = new QVBoxLayout;
    choices->setSpacing(12);
    choices->addWidget(search_);
    choices->addWidget(filials_);
    auto* figures = new QVBoxLayout;
    figures->setSpacing(6);
    for (int line = 0; line < summaryKeys.size(); ++line) {
        auto* label = new QLabel;
        label->setObjectName(QStringLiteral("summaryLine"));
        summary_.append(label);
        figures->addWidget(label);
    }
    auto* top = new QHBoxLayout;
    top->setSpacing(24);
    top->addLayout(choices, 1);
    top->addLayout(figures, 1);

    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(12);
    column->addLayout(top);
    column->addWidget(panel_, 1);

    connect(search_, &LineInput::submitted, controller_.data(), &FilialStorageController::searchProducts);
    connect(filials_, &DropdownInput::chosen, controller_.data(), [this](const QVariant& id) {
        // An invalid value must not reach toInt, which would turn it into branch 0.
        if (controller_ && id.isValid()) {
            controller_->loadList(id.toInt());
        }
    });
    connect(level_, &QPushButton::clicked, this, [this] { BalancePanel::editDefault(this, controller_, true); });
    connect(controller_.data(), &FilialStorageController::changed, this, &FilialStorageView::redrawSummary);
    // Gives the labels their text at once instead of leaving them blank until the first changed
    // signal.
    redrawSummary();
}

void FilialStorageView::redrawSummary()
{
    for (int line = 0; line < summary_.size(); ++line) {
        // The labels were made from summaryKeys, so one index fits both lists. With the controller
        // gone the figures fall back to 0.
        const double value = controller_ ? controller_->summaryValue(QLatin1String(summaryKeys.at(line).second)) : 0;
        summary_.at(line)->setText(i18n::tr(summaryKeys.at(line).first) + QStringLiteral(": ") +
                                   formats::numberFormatter(value));
    }
}
