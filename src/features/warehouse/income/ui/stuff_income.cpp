/*
 * Lays out the stuff income page: a barcode field, branch chips, the row list and the send and add
 * buttons. User actions go to a StuffIncomeController, and its changed signal leads to redraw(),
 * which sets the chips, rows and total from the controller's state. A separate barcodeReset signal
 * empties the field and returns the focus to it.
 */
#include "features/warehouse/income/ui/stuff_income.h"

#include "components/input/text_input.h"
#include "config/globals.h"
#include "features/warehouse/income/stuff_income_controller.h"
#include "features/warehouse/ui/filial_screen.h"
#include "features/warehouse/ui/income_rows_view.h"
#include "features/warehouse/ui/warehouse_widgets.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

StuffIncome::StuffIncome(QWidget* parent) : StuffIncome(new QWidget, parent) {}

StuffIncome::StuffIncome(QWidget* body, QWidget* parent)
    : MainLayout(body, roundButton(QStringLiteral("plus"), QStringLiteral("addProduct")), parent), dialogs_(this)
{
    // This button was made in the base class initializer, so it is looked up by its object name.
    add_ = findChild<QPushButton*>(QStringLiteral("addProduct"));
    send_ = roundButton(QStringLiteral("check"), QStringLiteral("sendIncome"));
    barcode_ = new TextInput(i18n::tr("barcode"), QStringLiteral("sss"), false);
    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    // The chips are made once, from the branches known when the page is built.
    for (const Filial& filial : globals().filialList) {
        auto* chip = new QPushButton(filialName(filial));
        chip->setObjectName(QStringLiteral("filialChip"));
        // The id travels with the button, so the click handler and redraw() can both read it back.
        chip->setProperty("filialId", filial.id);
        chip->setCheckable(true);
        chip->setCursor(Qt::PointingHandCursor);
        chips_.append(chip);
        chips->addWidget(chip);
    }
    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(send_);
    top->addLayout(chips);
    top->addStretch(1);
    top->addWidget(barcode_, 6);

    rows_ = new IncomeRowsView(true, true);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 16, 24, 96);
    column->setSpacing(16);
    column->addLayout(top);
    column->addWidget(rows_, 1);

    // Registered once the page is built: its start gives the barcode field the focus.
    controller_ = services().put(std::make_unique<StuffIncomeController>(), false, this);
    StuffIncomeController* controller = controller_;
    controller->setDialogs(&dialogs_);
    for (QPushButton* chip : chips_) {
        connect(chip, &QPushButton::clicked, controller,
                [controller, chip] { controller->setFilialChip(chip->property("filialId").toInt()); });
    }
    connect(send_, &QPushButton::clicked, controller, &StuffIncomeController::send);
    connect(barcode_, &LineInput::submitted, controller, &StuffIncomeController::searchProduct);
    connect(add_, &QPushButton::clicked, controller, &StuffIncomeController::getProducts);
    connect(rows_, &IncomeRowsView::removeRequested, controller, &StuffIncomeController::removeProducts);
    connect(controller, &StuffIncomeController::barcodeReset, this, [this] {
        barcode_->setText(QString());
        barcode_->lineEdit()->setFocus();
    });
    connect(controller, &StuffIncomeController::changed, this, &StuffIncome::redraw);
    // Rows restored from the draft are shown at once, without waiting for a change.
    redraw();
    // A reset emitted while the controller was starting would have come before the connection
    // above, so the focus is also set here.
    barcode_->lineEdit()->setFocus();
}

StuffIncome::~StuffIncome()
{
    // Takes the dialogs back from a controller that is still alive, before dialogs_ is destroyed
    // with the page.
    if (controller_) {
        controller_->setDialogs(nullptr);
    }
}

void StuffIncome::redraw()
{
    if (!controller_) {
        return;
    }
    for (QPushButton* chip : chips_) {
        // A click toggles a checkable button by itself, so the state is set again from the
        // controller. With branch 2 chosen, chip 2 is checked and chips 1 and 3 are cleared.
        chip->setChecked(chip->property("filialId").toInt() == controller_->filialChip());
    }
    rows_->setRows(controller_->rows(), controller_->total());
}
