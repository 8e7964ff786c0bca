/*
 * Asks for a number of labels and passes it to the products controller when "print" is clicked.
 * The controller decides when the dialog closes, by running the callback it is given.
 */
#include "features/catalog/products/ui/copies_dialog.h"

#include "components/button/secondary_button.h"
#include "components/custom_block/dialog_frame.h"
#include "components/custom_block/small_dialog.h"
#include "components/theme/theme.h"
#include "features/catalog/products/device_bodies.h"
#include "features/catalog/products/products_controller.h"
#include "utils/translations.h"

#include <QPointer>
#include <QSpinBox>

CopiesDialog::CopiesDialog(ProductsController* controller, QWidget* parent)
    : QWidget(parent), copies_(new QSpinBox(this))
{
    setObjectName(QStringLiteral("copiesDialog"));
    copies_->setObjectName(QStringLiteral("copies"));
    // printBarcode passes the number on unchecked, so the limits are set here.
    copies_->setRange(1, kMaxLabelCopies);
    copies_->setValue(1);
    copies_->setButtonSymbols(QAbstractSpinBox::PlusMinus);
    // The dialog's width less the margins of its column.
    copies_->setFixedWidth(kWidth - 48);
    copies_->setMinimumHeight(40);
    auto* print = new SecondaryButton(i18n::tr("print"), Theme::color(Theme::primary), this);
    print->setObjectName(QStringLiteral("copiesPrint"));
    // As wide as the number input: 250 - 48 = 202.
    print->setFixedWidth(kWidth - 48);

    layOutSmallDialog(this, i18n::tr("set copy"), copies_, print);

    // Held weakly, so a click after the controller is gone does nothing.
    connect(print, &QPushButton::clicked, this, [this, controller = QPointer<ProductsController>(controller)] {
        if (!controller) {
            return;
        }
        // A job the agent refuses leaves the dialog open for another try.
        controller->printBarcode(copies_->value(), [this] { DialogFrame::close(this, true); });
    });
}
