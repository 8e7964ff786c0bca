/*
 * Shows the name and address fields for adding or editing a scale. The controller's fields must be
 * set beforehand, through fillFields() or clearFields(), as the constructor copies them into the
 * inputs. From then on each change goes back to the controller, and the button asks it to add or
 * edit, closing the dialog if the scale was taken.
 */
#include "features/settings/scales/ui/libra_dialog.h"

#include "components/button/main_button.h"
#include "components/custom_block/dialog_frame.h"
#include "components/input/number_input.h"
#include "components/input/text_input.h"
#include "components/theme/theme.h"
#include "features/settings/scales/libra_controller.h"
#include "utils/forms/ip_address_input_formatter.h"
#include "utils/translations.h"

#include <QLabel>
#include <QVBoxLayout>

LibraDialog::LibraDialog(LibraController* controller, std::optional<QString> editedName, QWidget* parent)
    : QWidget(parent), controller_(controller), editedName_(std::move(editedName))
{
    setObjectName(QStringLiteral("libraDialog"));
    const bool editing = editedName_.has_value();
    auto* title = new QLabel(i18n::tr(editing ? QStringLiteral("edit libra") : QStringLiteral("add libra")));
    title->setObjectName(QStringLiteral("dialogTitle"));
    name_ = new TextInput(i18n::tr("libra name"), QStringLiteral("name"), true);
    // The formatter works on the input; whether the address is complete is checked by the
    // controller on saving.
    ip_ = new NumberInput(i18n::tr("libra ip"), QStringLiteral("ip"), false,
                          {.inputFormatters = {IpAddressInputFormatter{}}});
    button_ = new MainButton(i18n::tr(editing ? QStringLiteral("edit") : QStringLiteral("add")),
                             Theme::color(Theme::primary));
    button_->setObjectName(QStringLiteral("libraSave"));
    // Filled before the signals are connected, so the starting texts are not sent back to the
    // controller.
    name_->setText(controller->name());
    ip_->setText(controller->ip());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addWidget(title, 0, Qt::AlignHCenter);
    column->addWidget(name_);
    column->addWidget(ip_);
    column->addWidget(button_);
    column->addStretch(1);

    connect(name_, &LineInput::changed, controller, &LibraController::setName);
    connect(ip_, &LineInput::changed, controller, &LibraController::setIp);
    connect(button_, &QPushButton::clicked, this, [this] {
        if (!controller_) {
            return;
        }
        // editedName_ keeps the name from the opening while the controller's name follows the
        // typing, so a rename can still find the old entry.
        const bool taken = editedName_ ? controller_->edit(*editedName_) : controller_->addPrinter();
        if (taken) {
            DialogFrame::close(this, true);
        }
    });
}
