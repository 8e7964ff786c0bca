/*
 * Collects a payment's sum and description and hands them to a callback. The form never calls that
 * callback itself: saving closes the dialog frame with a map, and open unpacks the map and passes
 * the values on. The keys "sum" and "desc" therefore have to match in both places.
 */
#include "features/warehouse/invoice/ui/paid_sum_modal.h"

#include "components/button/main_button.h"
#include "components/custom_block/dialog_frame.h"
#include "components/custom_block/modal.h"
#include "components/input/number_input.h"
#include "components/input/text_input.h"
#include "components/theme/theme.h"
#include "components/theme/tinted_icon.h"
#include "utils/formats.h"
#include "utils/translations.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Shares of the size handed to the modal: height first, then width.
constexpr double heightFactor = 0.4;
constexpr double widthFactor = 0.6;
} // namespace

PaidSumModal::PaidSumModal(const Invoice& invoice, QWidget* parent)
    : QWidget(parent), sum_(new NumberInput(i18n::tr("enter paid sum"), QStringLiteral("sum"), true)),
      wholeSum_(new QToolButton), description_(new TextInput(i18n::tr("description"), QStringLiteral("desc"), false)),
      save_(new MainButton(i18n::tr("save"), Theme::color(Theme::primary)))
{
    setObjectName(QStringLiteral("paidSumModal"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 20, 28, 20);
    layout->setSpacing(12);

    // For invoice 12 the header reads as the translated word, "№ 12" and then the formatted total
    // in brackets.
    auto* header = new QLabel(i18n::tr("faktura") + QStringLiteral(" № ") + QString::number(invoice.id) +
                              QStringLiteral(" (") + formats::formattedNumber(invoice.totalSum) + QStringLiteral(")"));
    header->setObjectName(QStringLiteral("paidSumHeader"));
    header->setProperty("textStyle", QStringLiteral("displayLarge"));
    header->setAlignment(Qt::AlignCenter);
    layout->addWidget(header);

    wholeSum_->setObjectName(QStringLiteral("inputAction"));
    wholeSum_->setCursor(Qt::PointingHandCursor);
    wholeSum_->setIconSize(QSize(20, 20));
    wholeSum_->setIcon(TintedIcon::icon(QStringLiteral("arrow-down"), Theme::color(Theme::primary), QSize(20, 20)));
    auto* sumRow = new QHBoxLayout;
    sumRow->setSpacing(12);
    sumRow->addWidget(sum_, 1);
    sumRow->addWidget(wholeSum_);
    layout->addLayout(sumRow);
    // The total is copied into the lambda, as the invoice is only a reference that need not
    // outlive the constructor. The text replaces whatever was typed and remains editable; saving
    // parses it again like typed input.
    connect(wholeSum_, &QToolButton::clicked, this,
            [this, total = invoice.totalSum] { sum_->setText(formats::decimalText(total)); });

    layout->addWidget(description_);
    layout->addStretch();
    layout->addWidget(save_);
    connect(save_, &QPushButton::clicked, this, [this] {
        bool isNumber = false;
        const double sum = sum_->text().toDouble(&isNumber);
        if (!isNumber) {
            return;
        }
        DialogFrame::close(this, QVariantMap{{QStringLiteral("sum"), sum}, {QStringLiteral("desc"), description_->text()}});
    });
}

void PaidSumModal::open(QWidget* parent, const Invoice& invoice, QObject* context,
                        std::function<void(double sum, const QString& description)> paid)
{
    Modal::customDialog(
        parent, new PaidSumModal(invoice), heightFactor, context,
        [paid = std::move(paid)](const QVariant& result) {
            // A close that brings no map, as when nothing was saved, ends here without running the
            // callback.
            if (result.typeId() == QMetaType::QVariantMap) {
                const QVariantMap values = result.toMap();
                paid(values.value(QStringLiteral("sum")).toDouble(), values.value(QStringLiteral("desc")).toString());
            }
        },
        widthFactor);
}
