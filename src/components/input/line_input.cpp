#include "components/input/line_input.h"

#include "utils/forms/input_formatters.h"

#include <QHBoxLayout>
#include <QLineEdit>

#include <limits>

LineInput::LineInput(const QString& hint, const QString& fieldName, bool moreFields, bool isRequired, QWidget* parent)
    : DefaultInput(nullptr, isRequired, parent), edit_(new QLineEdit(this)), moreFields_(moreFields)
{
    edit_->setObjectName(fieldName);
    edit_->setPlaceholderText(hint);
    edit_->setFrame(false);
    // The formatters decide on length; the line edit's own default cap (32767) would be a hidden one.
    edit_->setMaxLength(std::numeric_limits<int>::max());
    row()->addWidget(edit_, 9, Qt::AlignVCenter);

    // A user edit arrives as textEdited and then textChanged: textChanged alone records the value
    // the next edit starts from, whoever set it.
    connect(edit_, &QLineEdit::textEdited, this, &LineInput::onEdited);
    connect(edit_, &QLineEdit::textChanged, this, [this] { kept_ = {edit_->text(), edit_->cursorPosition()}; });
    connect(edit_, &QLineEdit::returnPressed, this, [this] {
        emit submitted(edit_->text());
        if (moreFields_) {
            focusNextChild();
        }
    });
}

QString LineInput::fieldName() const
{
    return edit_->objectName();
}

QString LineInput::text() const
{
    return edit_->text();
}

void LineInput::setText(const QString& text)
{
    edit_->setText(text);
}

void LineInput::onEdited(const QString& text)
{
    const TextEditValue before = kept_;
    const TextEditValue typed{text, edit_->cursorPosition()};
    const TextEditValue formatted = inputFormatters::apply(formatters_, before, typed);
    if (formatted.text != typed.text) {
        edit_->setText(formatted.text);
    }
    edit_->setCursorPosition(formatted.cursor);
    kept_ = formatted;
    emit changed(formatted.text);
}
