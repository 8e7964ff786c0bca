/*
 * Puts a prefix label before the line edit, masks what is typed and ties the edit's width to the
 * window's. The prefix is a label, so text() does not contain it.
 */
#include "components/input/phone_input.h"

#include "utils/forms/mask_formatter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

PhoneInput::PhoneInput(const QString& hint, const QString& fieldName, QWidget* parent)
    : LineInput(hint, fieldName, true, false, parent)
{
    auto* code = new QLabel(prefix, this);
    code->setObjectName(QStringLiteral("phonePrefix"));
    row()->insertWidget(0, code, 0, Qt::AlignVCenter);
    lineEdit()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    setFormatters({MaskFormatter(mask)});
}

void PhoneInput::resizeEvent(QResizeEvent* event)
{
    LineInput::resizeEvent(event);
    // The field is as wide as the window less 200, whatever the form around it.
    const int width = std::max(0, window()->width() - kWindowLessWidth);
    // In a window 1000 wide the edit gets 800. Setting the width can cause another resize, so an
    // unchanged one is left alone.
    if (lineEdit()->width() != width) {
        lineEdit()->setFixedWidth(width);
    }
}

QString PhoneInput::unmaskedText() const
{
    return MaskFormatter::unmasked(text());
}
