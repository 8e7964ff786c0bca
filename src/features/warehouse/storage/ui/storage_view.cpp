/*
 * Puts a search field above the balance panel and joins both, with the level button, to one
 * storage controller. The page may find that controller already registered.
 */
#include "features/warehouse/storage/ui/storage_view.h"

#include "components/input/text_input.h"
#include "features/warehouse/storage/storage_controller.h"
#include "features/warehouse/storage/ui/balance_panel.h"
#include "features/warehouse/ui/warehouse_widgets.h"
#include "utils/service_locator.h"

#include <QPushButton>
#include <QVBoxLayout>

StorageView::StorageView(QWidget* parent)
    : StorageView(new QWidget, roundButton(QStringLiteral("list"), QStringLiteral("levelButton")), parent)
{}

StorageView::StorageView(QWidget* body, QPushButton* level, QWidget* parent)
    : MainLayout(body, level, parent), level_(level)
{
    // Asked before put, since afterwards the type is registered in either case. Only a controller
    // first registered here gets its ready call from this page, so one already in use does not
    // have its list loaded again by it.
    const bool created = !services().isRegistered<StorageController>();
    controller_ = services().put(std::make_unique<StorageController>(), false, this);
    if (created) {
        readyAfterFirstFrame(this, controller_);
    }

    search_ = new TextInput(QStringLiteral("Введите наименование"), QStringLiteral("search"), false);
    panel_ = new BalancePanel(controller_);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(12);
    column->addWidget(search_);
    column->addWidget(panel_, 1);

    connect(search_, &LineInput::submitted, controller_.data(), &StorageController::searchProducts);
    connect(level_, &QPushButton::clicked, this,
            [this] { BalancePanel::editDefault(this, controller_, false); });
}
