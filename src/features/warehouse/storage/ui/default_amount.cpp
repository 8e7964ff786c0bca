/*
 * A small form with one number field, where the button and the field's submitted signal both lead
 * to the same save. The amount leaves the form only as the dialog's result.
 */
#include "features/warehouse/storage/ui/default_amount.h"

#include "components/button/main_button.h"
#include "components/custom_block/dialog_frame.h"
#include "components/custom_block/small_dialog.h"
#include "components/input/number_input.h"
#include "components/theme/theme.h"
#include "features/catalog/products/product_texts.h"
#include "utils/formats.h"
#include "utils/translations.h"

DefaultAmount::DefaultAmount(const std::optional<Product>& product, double defaultAmount, int storageId, bool branch,
                             QWidget* parent)
    : QWidget(parent), amount_(new NumberInput(i18n::tr("enter amount"), QStringLiteral("amount"), false))
{
    setObjectName(QStringLiteral("defaultAmount"));
    // The id and the branch flag are put on the widget as properties; save reads neither of them.
    setProperty("storageId", storageId);
    setProperty("branch", branch);
    amount_->setText(formats::decimalText(defaultAmount));
    amount_->setFixedWidth(300);
    auto* save = new MainButton(i18n::tr("save"), Theme::color(Theme::primary), this);
    save->setObjectName(QStringLiteral("defaultAmountSave"));
    save->setFixedWidth(300);
    layOutSmallDialog(this, product ? interfaceName(*product) : QString(), amount_, save);
    connect(save, &QPushButton::clicked, this, &DefaultAmount::save);
    connect(amount_, &LineInput::submitted, this, &DefaultAmount::save);
}

void DefaultAmount::save()
{
    bool ok = false;
    const double amount = amount_->text().toDouble(&ok);
    if (ok) {
        DialogFrame::close(this, amount);
    }
}
