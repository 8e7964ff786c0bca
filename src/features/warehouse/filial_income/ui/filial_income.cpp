/*
 * Lays out the branch transfer page and connects it to a FilialIncomeController that it registers
 * with the service locator. Clicks go straight to the controller or through the page's dialogs.
 * The controller's changed signal leads back to redraw(), which copies the branch name and the
 * rows into the widgets.
 */
#include "features/warehouse/filial_income/ui/filial_income.h"

#include "features/warehouse/filial_income/filial_income_controller.h"
#include "features/warehouse/ui/filial_screen.h"
#include "features/warehouse/ui/income_rows_view.h"
#include "features/warehouse/ui/warehouse_widgets.h"
#include "utils/service_locator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FilialIncome::FilialIncome(QWidget* parent) : FilialIncome(new QWidget, parent) {}

FilialIncome::FilialIncome(QWidget* body, QWidget* parent)
    : MainLayout(body,
                 buttonColumn({roundButton(QStringLiteral("barcode"), QStringLiteral("addByBarcode")),
                               roundButton(QStringLiteral("plus"), QStringLiteral("addProduct"))}),
                 parent),
      dialogs_(this)
{
    controller_ = services().put(std::make_unique<FilialIncomeController>(), false, this);
    FilialIncomeController* controller = controller_;
    controller->setDialogs(&dialogs_);
    // The base class initializer created both buttons, so they are fetched by object name; the
    // names here must match those given to roundButton above.
    byBarcode_ = findChild<QPushButton*>(QStringLiteral("addByBarcode"));
    add_ = findChild<QPushButton*>(QStringLiteral("addProduct"));

    send_ = roundButton(QStringLiteral("check"), QStringLiteral("sendIncome"));
    filial_ = new QLabel;
    filial_->setObjectName(QStringLiteral("filialName"));
    filialButton_ = roundButton(QStringLiteral("list"), QStringLiteral("pickFilial"));
    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(send_);
    top->addStretch(1);
    top->addWidget(filial_);
    top->addWidget(filialButton_);

    rows_ = new IncomeRowsView(false, false);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 16, 24, 96);
    column->setSpacing(16);
    column->addLayout(top);
    column->addWidget(rows_, 1);

    connect(send_, &QPushButton::clicked, controller, &FilialIncomeController::send);
    // The controller is the context of this connection, so the click handler is dropped when the
    // controller is destroyed.
    connect(filialButton_, &QPushButton::clicked, controller, [this, controller] {
        dialogs_.pickFilial(controller, [controller](const Filial& filial) { controller->setProvider(filial); });
    });
    connect(byBarcode_, &QPushButton::clicked, controller, &FilialIncomeController::getProductByBarcode);
    connect(add_, &QPushButton::clicked, controller, &FilialIncomeController::getProducts);
    connect(rows_, &IncomeRowsView::removeRequested, controller, &FilialIncomeController::removeProducts);
    connect(controller, &FilialIncomeController::changed, this, &FilialIncome::redraw);
    // Shows what the controller holds already, since the connection above only catches later
    // changes.
    redraw();
}

FilialIncome::~FilialIncome()
{
    // The controller may be gone before the page, which leaves the QPointer null. Otherwise it
    // must let go of dialogs_, which is destroyed right after this body.
    if (controller_) {
        controller_->setDialogs(nullptr);
    }
}

void FilialIncome::redraw()
{
    if (!controller_) {
        return;
    }
    // The leading :: is needed because the member filialName() hides the free function of that
    // name.
    filial_->setText(controller_->filial() ? ::filialName(*controller_->filial()) : QString());
    rows_->setRows(controller_->rows(), 0);
}
