/*
 * Centres one text field and closes the dialog with the submitted text, without checking it here.
 */
#include "features/warehouse/ui/barcode_prompt.h"

#include "components/custom_block/dialog_frame.h"
#include "components/input/text_input.h"
#include "utils/translations.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

BarcodePrompt::BarcodePrompt(QWidget* parent)
    : QWidget(parent), input_(new TextInput(i18n::tr("barcode"), QStringLiteral("barcode"), false))
{
    setObjectName(QStringLiteral("barcodePrompt"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(48, 24, 48, 24);
    column->addStretch(1);
    column->addWidget(input_);
    column->addStretch(1);
    connect(input_, &LineInput::submitted, this, [this](const QString& text) { DialogFrame::close(this, text); });
    // Postponed to the event loop, so the caller can first place the prompt in its dialog. With
    // input_ as the context, the call is dropped if the field is destroyed before.
    QTimer::singleShot(0, input_, [this] { input_->lineEdit()->setFocus(); });
}
