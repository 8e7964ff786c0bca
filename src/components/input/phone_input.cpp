#include "components/input/phone_input.h"

#include "utils/forms/mask_formatter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

PhoneInput::PhoneInput(const QString& hint, const QString& fieldName, QWidget* parent)
    : LineInput(hint, fieldName, true, false, parent)
{
    auto* code = new QLabel(prefix, this);
    code->setObjectName(QStringLiteral("phonePrefix"));
    row()->insertWidget(0, code, 0, Qt::AlignVCenter);
    lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    setFormatters({MaskFormatter(mask)});
}

QString PhoneInput::unmaskedText() const
{
    return MaskFormatter::unmasked(text());
}
