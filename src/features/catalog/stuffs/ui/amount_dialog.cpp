/*
 * Lets the user type the amount of one recipe component and store it in the StuffsController. The
 * input and the controller's amount text are linked one way after the start: edits go out through
 * setAmountText, and nothing here listens for changes coming back.
 */
#include "features/catalog/stuffs/ui/amount_dialog.h"

#include "components/button/secondary_button.h"
#include "components/custom_block/dialog_frame.h"
#include "components/custom_block/small_dialog.h"
#include "components/input/number_input.h"
#include "components/theme/theme.h"
#include "features/catalog/stuffs/stuffs_controller.h"
#include "utils/translations.h"

#include <QPointer>

AmountDialog::AmountDialog(StuffsController* controller, Product component, QWidget* parent)
    : QWidget(parent), amount_(new NumberInput(QStringLiteral("amount"), QStringLiteral("amount"), false))
{
    setObjectName(QStringLiteral("amountDialog"));
    amount_->setText(controller->amountText());
    amount_->setFixedWidth(300);
    auto* save = new SecondaryButton(i18n::tr("save"), Theme::color(Theme::primary), this);
    save->setObjectName(QStringLiteral("amountSave"));
    save->setFixedWidth(300);

    layOutSmallDialog(this, i18n::tr("set amount"), amount_, save);

    // The handlers hold a guarded pointer because the controller may be destroyed while the dialog
    // is open; they then do nothing, and save does not close.
    const QPointer<StuffsController> stuffs(controller);
    connect(amount_, &LineInput::changed, this, [stuffs](const QString& text) {
        if (stuffs) {
            stuffs->setAmountText(text);
        }
    });
    connect(save, &QPushButton::clicked, this, [this, stuffs, component = std::move(component)] {
        if (stuffs && stuffs->setStruct(component)) {
            DialogFrame::close(this, true);
        }
    });
}
