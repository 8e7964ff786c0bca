/*
 * Builds a form that sets the amount of one recipe component. Typed text goes straight to the
 * controller's amount text, and the save button passes the component to setStruct, which reads
 * that text; the form closes only when setStruct returns true.
 */
#include "features/catalog/stuffs/amount_dialog.h"

#include "components/button/secondary_button.h"
#include "components/custom_block/dialog_frame.h"
#include "components/input/number_input.h"
#include "components/theme/theme.h"
#include "features/catalog/stuffs/stuffs_controller.h"
#include "utils/translations.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

AmountDialog::AmountDialog(StuffsController* controller, Product component, QWidget* parent)
    : QWidget(parent), amount_(new NumberInput(QStringLiteral("amount"), QStringLiteral("amount"), false))
{
    setObjectName(QStringLiteral("amountDialog"));
    auto* title = new QLabel(i18n::tr("set amount"), this);
    title->setObjectName(QStringLiteral("dialogTitle"));
    // Filled before changed is connected below, so this first text is not sent back to the
    // controller.
    amount_->setText(controller->amountText());
    amount_->setFixedWidth(300);
    auto* save = new SecondaryButton(i18n::tr("save"), Theme::color(Theme::primary), this);
    save->setObjectName(QStringLiteral("amountSave"));
    save->setFixedWidth(300);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addWidget(title, 0, Qt::AlignHCenter);
    column->addWidget(amount_, 0, Qt::AlignHCenter);
    column->addWidget(save, 0, Qt::AlignHCenter);
    column->addStretch(1);

    const QPointer<StuffsController> stuffs(controller);
    connect(amount_, &LineInput::changed, this, [stuffs](const QString& text) {
        if (stuffs) {
            stuffs->setAmountText(text);
        }
    });
    // setStruct parses the controller's text: "2.5" is stored as 2.5 and closes the dialog, while
    // an empty text fails to parse and leaves it open.
    connect(save, &QPushButton::clicked, this, [this, stuffs, component = std::move(component)] {
        if (stuffs && stuffs->setStruct(component)) {
            DialogFrame::close(this, true);
        }
    });
}
