/*
 * Builds a form of three password inputs and hands the typed texts to the controller, which does
 * the checking and the sending. Cancel resets the controller and closes at once, while Save closes
 * only when the controller runs the callback passed to it. Texts that fail the controller's checks
 * never reach that callback, so the dialog stays open for another try.
 */
#include "features/catalog/users/ui/change_password_dialog.h"

#include "components/button/dialog_buttons.h"
#include "components/button/filled_button.h"
#include "components/custom_block/dialog_frame.h"
#include "components/custom_block/modal.h"
#include "components/input/input_title.h"
#include "components/input/password_input.h"
#include "features/catalog/users/users_controller.h"
#include "utils/translations.h"

#include <QLabel>
#include <QVBoxLayout>

void ChangePasswordDialog::open(QWidget* parent, UsersController* controller)
{
    // The result callback is empty because the controller has already done its clearData and
    // update by the time either button's path closes the dialog.
    Modal* modal = Modal::customDialog(parent, new ChangePasswordDialog(controller), 0.5, parent,
                                       [](const QVariant&) {}, 0.9);
    // Without this a press outside could close the dialog and skip the clearData that Cancel
    // performs.
    modal->setDismissable(false);
}

ChangePasswordDialog::ChangePasswordDialog(UsersController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller),
      current_(new PasswordInput(i18n::tr("oldpassword"), QStringLiteral("password"))),
      next_(new PasswordInput(i18n::tr("new password"), QStringLiteral("password confirm"))),
      confirmation_(new PasswordInput(i18n::tr("Password confirm"), QStringLiteral("new password confirm")))
{
    setObjectName(QStringLiteral("changePassword"));
    auto* title = new QLabel(i18n::tr("change password"));
    title->setObjectName(QStringLiteral("dialogTitle"));
    auto* buttons = new DialogButtons;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(8);
    column->addWidget(title, 0, Qt::AlignHCenter);
    column->addWidget(new InputTitle(i18n::tr("oldpassword")));
    column->addWidget(current_);
    column->addWidget(new InputTitle(i18n::tr("new password")));
    column->addWidget(next_);
    column->addWidget(new InputTitle(i18n::tr("password confirm")));
    column->addWidget(confirmation_);
    column->addStretch(1);
    column->addWidget(buttons);

    connect(buttons->cancel(), &QPushButton::clicked, this, [this] {
        // The QPointer is null once the controller is destroyed; Cancel still closes the dialog
        // then.
        if (controller_) {
            controller_->clearData();
            controller_->update();
        }
        DialogFrame::close(this);
    });
    connect(buttons->save(), &QPushButton::clicked, this, [this] {
        if (controller_) {
            controller_->changePassword(current_->text(), next_->text(), confirmation_->text(),
                                        [dialog = QPointer<ChangePasswordDialog>(this)] {
                                            // The answer may come after the dialog is gone. The
                                            // QPointer is null in that case, where a captured this
                                            // would dangle.
                                            if (dialog) {
                                                DialogFrame::close(dialog, true);
                                            }
                                        });
        }
    });
}
