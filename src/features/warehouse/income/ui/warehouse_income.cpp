/*
 * Lays out the provider income page and connects it to a WarehouseIncomeController registered for
 * it. Codes reach the controller by two paths: submitted from the text field, or reported by a
 * BarcodeListener. The provider is picked through the page's own dialogs and handed to the
 * controller. The changed signal leads to redraw(), which refreshes the provider's name, the rows
 * and the total.
 */
#include "features/warehouse/income/ui/warehouse_income.h"

#include "components/input/text_input.h"
#include "config/globals.h"
#include "features/catalog/products/ui/barcode_listener.h"
#include "features/warehouse/income/warehouse_income_controller.h"
#include "features/warehouse/ui/income_rows_view.h"
#include "features/warehouse/ui/warehouse_widgets.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* makePlusButton()
{
    return roundButton(QStringLiteral("plus"), QStringLiteral("addProduct"));
}

QPushButton* makeLabelsButton()
{
    auto* button = roundButton(QStringLiteral("printer"), QStringLiteral("printLabels"));
    button->setToolTip(i18n::tr("print barcode"));
    return button;
}

} // namespace

WarehouseIncome::WarehouseIncome(QWidget* parent) : WarehouseIncome(new QWidget, nullptr, parent) {}

// The public constructor makes the body first, so it can be passed to MainLayout here and still be
// given its column layout below.
WarehouseIncome::WarehouseIncome(QWidget* body, QWidget*, QWidget* parent)
    : MainLayout(body, buttonColumn({makeLabelsButton(), makePlusButton()}), parent), dialogs_(this)
{
    controller_ = services().put(std::make_unique<WarehouseIncomeController>(), false, this);
    // The controller opens dialogs only through this pointer, so it is set before any button is
    // connected.
    controller_->setDialogs(&dialogs_);
    listener_ = new BarcodeListener(this);
    // Both round buttons were created inside the base class initializer; their object names are
    // the only handle on them here.
    add_ = findChild<QPushButton*>(QStringLiteral("addProduct"));
    labels_ = findChild<QPushButton*>(QStringLiteral("printLabels"));

    send_ = roundButton(QStringLiteral("check"), QStringLiteral("sendIncome"));
    barcode_ = new TextInput(i18n::tr("barcode"), QStringLiteral("barcode"), false);
    provider_ = new QLabel;
    provider_->setObjectName(QStringLiteral("providerName"));
    providerButton_ = roundButton(QStringLiteral("list"), QStringLiteral("pickProvider"));

    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(send_);
    top->addWidget(barcode_, 6);
    top->addStretch(2);
    top->addWidget(provider_, 0, Qt::AlignRight | Qt::AlignVCenter);
    top->addWidget(providerButton_);

    rows_ = new IncomeRowsView(true, true);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 16, 24, 96);
    column->setSpacing(16);
    column->addLayout(top);
    column->addWidget(rows_, 1);

    // The handlers below capture this plain pointer. They also use the controller as their
    // context, so they are disconnected when it is destroyed and do not run with a dead pointer.
    WarehouseIncomeController* controller = controller_;
    connect(send_, &QPushButton::clicked, controller, &WarehouseIncomeController::send);
    connect(barcode_, &LineInput::submitted, controller, &WarehouseIncomeController::searchProduct);
    connect(listener_, &BarcodeListener::scanned, controller, [this, controller](const QString& code) {
        // A scanned code typed itself into the field too: it is the scanner's, not the field's.
        if (!code.isEmpty()) {
            // An empty code leaves the field's text as it is, yet is still passed on to the
            // controller.
            barcode_->setText(QString());
        }
        controller->listener(code);
    });
    connect(providerButton_, &QPushButton::clicked, controller, [this, controller] {
        // The controller is the dialog's context too: if it goes away while the dialog is open,
        // the choice is dropped instead of reaching it.
        dialogs_.pickProvider(controller, [controller](const Provider& provider) { controller->setProvider(provider); });
    });
    connect(add_, &QPushButton::clicked, controller, &WarehouseIncomeController::getProducts);
    connect(labels_, &QPushButton::clicked, controller, &WarehouseIncomeController::printLabels);
    connect(rows_, &IncomeRowsView::removeRequested, controller, &WarehouseIncomeController::removeProducts);
    // Lets the controller empty the field and take the focus back without knowing the widget,
    // ready for the next code.
    connect(controller, &WarehouseIncomeController::barcodeReset, this, [this] {
        barcode_->setText(QString());
        barcode_->lineEdit()->setFocus();
    });
    connect(controller, &WarehouseIncomeController::changed, this, &WarehouseIncome::redraw);
    // The first drawing is done by hand, as changes made before the connection above were not
    // seen.
    redraw();
}

WarehouseIncome::~WarehouseIncome()
{
    // dialogs_ is a member and dies with the page, so a controller that outlives it must not keep
    // the pointer. A null QPointer means the controller went first.
    if (controller_) {
        controller_->setDialogs(nullptr);
    }
}

void WarehouseIncome::redraw()
{
    if (!controller_) {
        return;
    }
    const auto& provider = controller_->provider();
    // The name follows the program's language: with lang set to "en" the property read is
    // "name_en". If no provider is chosen or the property is missing, the label is left empty.
    provider_->setText(provider ? provider->getProp(QStringLiteral("name_") + globals().lang).value_or(QString())
                                : QString());
    rows_->setRows(controller_->rows(), controller_->total());
}
