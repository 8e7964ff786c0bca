/*
 * Builds the three dialogs in which the amounts of an income are typed, and turns the typed text
 * into the value each one closes with. The constructors share small helpers for captions, the
 * income button, the column layout and the delayed focus, and they wire the button and Enter to
 * the same confirm. That method passes the text through the amount rules and calls
 * DialogFrame::close only when a value comes back, so a refused text leaves the dialog as it was.
 * The type of the value matters, because IncomeDialogsOnScreen uses it to tell a confirmed dialog
 * from a dismissed one.
 */
#include "features/warehouse/ui/income_amount_dialogs.h"

#include "components/button/main_button.h"
#include "components/custom_block/dialog_frame.h"
#include "components/input/number_input.h"
#include "components/input/scan_guard.h"
#include "components/theme/theme.h"
#include "features/catalog/products/product_texts.h"
#include "utils/formats.h"
#include "utils/translations.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantMap>

namespace {

// The label is made without a parent; the layout it is added to gives it one, so a caller must add
// it or delete it.
QLabel* caption(const QString& text, const QString& objectName = QStringLiteral("dialogTitle"))
{
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

MainButton* incomeButton(QWidget* parent)
{
    auto* button = new MainButton(i18n::tr("income"), Theme::color(Theme::primary), parent);
    button->setObjectName(QStringLiteral("incomeConfirm"));
    button->setMinimumHeight(44);
    return button;
}

QVBoxLayout* dialogColumn(QWidget* dialog)
{
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(48, 32, 48, 32);
    column->setSpacing(16);
    return column;
}

// The field takes the focus once the dialog is on screen.
void focusWhenShown(QWidget* field)
{
    // The field is also the context of the timer, so a dialog destroyed before the event loop
    // turns drops the call instead of focusing a deleted widget.
    QTimer::singleShot(0, field, [field] { field->setFocus(); });
}

// The balance of a product's storage record as the amount-and-price header shows it.
QString headerOf(const Product& product)
{
    QString text = interfaceName(product);
    // Without a storage record the header is the bare name. With one, the number is what lies
    // above the default amount: 12 with a default of 5 shows 7, and 3 with a default of 5 gives
    // -2.
    if (product.storage) {
        text += QStringLiteral(" (") +
                formats::formattedNumber(product.storage->amount - product.storage->defaultAmount) +
                QLatin1Char(')');
    }
    return text;
}

} // namespace

ProductAmountPrice::ProductAmountPrice(const Product& product, QWidget* parent)
    : QWidget(parent),
      amount_(new NumberInput(i18n::tr("set amount"), QStringLiteral("amount"), true)),
      price_(new NumberInput(i18n::tr("set price"), QStringLiteral("price"), false))
{
    setObjectName(QStringLiteral("productAmountPrice"));
    auto* column = dialogColumn(this);
    column->addWidget(caption(headerOf(product)));
    column->addWidget(amount_);
    column->addWidget(price_);
    auto* button = incomeButton(this);
    column->addWidget(button);
    column->addStretch(1);
    connect(button, &QPushButton::clicked, this, &ProductAmountPrice::confirm);
    // Only the price is wired to confirm, so Enter in the amount field does not submit a
    // half-filled dialog.
    connect(price_, &LineInput::submitted, this, &ProductAmountPrice::confirm);
    // The next scan may come while this dialog is open: it must not type into these fields.
    new ScanGuard(amount_->lineEdit());
    new ScanGuard(price_->lineEdit());
    focusWhenShown(amount_->lineEdit());
}

void ProductAmountPrice::confirm()
{
    const auto amount = amount_rules::amount(amount_->text());
    const auto price = amount_rules::price(price_->text());
    // Both fields must give a value, and the test asks whether there is one, not how large it is.
    // The keys must match those read in IncomeDialogsOnScreen::amountPrice, where a missing key
    // would turn into 0.
    if (amount && price) {
        DialogFrame::close(this, QVariantMap{{QStringLiteral("amount"), *amount}, {QStringLiteral("price"), *price}});
    }
}

StuffAmount::StuffAmount(const Product& stuff, QWidget* parent)
    : QWidget(parent), amount_(new NumberInput(i18n::tr("set income amount"), QStringLiteral("amount"), false))
{
    setObjectName(QStringLiteral("stuffAmount"));
    auto* column = dialogColumn(this);
    column->addWidget(caption(interfaceName(stuff)));
    column->addWidget(caption(QStringLiteral(" ") + unitName(stuff) + QStringLiteral(" "), QStringLiteral("dialogNote")));
    column->addWidget(amount_);
    auto* button = incomeButton(this);
    column->addWidget(button);
    column->addStretch(1);
    connect(button, &QPushButton::clicked, this, &StuffAmount::confirm);
    connect(amount_, &LineInput::submitted, this, &StuffAmount::confirm);
    new ScanGuard(amount_->lineEdit());
    focusWhenShown(amount_->lineEdit());
}

void StuffAmount::confirm()
{
    if (const auto amount = amount_rules::amount(amount_->text())) {
        // The receiver takes only a double; a value of another type would close the dialog without
        // an answer.
        DialogFrame::close(this, *amount);
    }
}

ProductAmount::ProductAmount(const Storage& row, double balance, QWidget* parent)
    : QWidget(parent),
      check_(balance),
      amount_(new NumberInput(i18n::tr("set income amount"), QStringLiteral("amount"), false)),
      over_(new QLabel(i18n::tr("amount can't be bigger than balance")))
{
    setObjectName(QStringLiteral("productAmount"));
    // A row may come without its product: the name and unit are then blank, while the balance
    // still shows.
    const QString unit = row.product ? unitName(*row.product) : QString();
    auto* column = dialogColumn(this);
    column->addWidget(caption(row.product ? interfaceName(*row.product) : QString()));
    column->addWidget(caption(QStringLiteral(" ") + unit + QStringLiteral("  (") + i18n::tr("balance") +
                                  QLatin1Char(' ') + formats::decimalText(balance) + QLatin1Char(')'),
                              QStringLiteral("dialogNote")));
    column->addWidget(amount_);
    over_->setObjectName(QStringLiteral("overBalance"));
    over_->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::color(Theme::error).name()));
    // An explicit hide holds when the dialog itself is shown, so the note stays away until an edit
    // goes over the balance.
    over_->hide();
    column->addWidget(over_);
    auto* button = incomeButton(this);
    column->addWidget(button);
    column->addStretch(1);
    // Each edit is reported to check_, because confirm later asks it whether the amount is over
    // the balance.
    connect(amount_, &LineInput::changed, this, [this](const QString& text) {
        check_.edited(text);
        over_->setVisible(check_.isOver());
    });
    connect(button, &QPushButton::clicked, this, &ProductAmount::confirm);
    connect(amount_, &LineInput::submitted, this, &ProductAmount::confirm);
    new ScanGuard(amount_->lineEdit());
    focusWhenShown(amount_->lineEdit());
}

void ProductAmount::confirm()
{
    // The note is already on screen in this case, so a press or Enter just does nothing.
    if (check_.isOver()) {
        return;
    }
    if (const auto amount = check_.confirm(amount_->text())) {
        DialogFrame::close(this, *amount);
    }
}
