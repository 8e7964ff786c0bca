#include "components/input/text_area.h"

#include "utils/forms/input_texts.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TextArea::TextArea(const QString& hint, QWidget* parent)
    : QWidget(parent), editor_(new QPlainTextEdit(this)), counter_(new QLabel(this))
{
    editor_->setObjectName(QStringLiteral("desc"));
    editor_->setPlaceholderText(hint);
    editor_->setTabChangesFocus(true);
    // The height of five lines in the font and padding the style sheet gives the editor.
    editor_->ensurePolished();
    const QMargins margins = editor_->contentsMargins();
    const int documentMargin = qCeil(editor_->document()->documentMargin());
    editor_->setFixedHeight(editor_->fontMetrics().lineSpacing() * visibleLines + 2 * documentMargin + margins.top() +
                            margins.bottom() + 2 * editor_->frameWidth());

    counter_->setObjectName(QStringLiteral("textAreaCounter"));
    counter_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(editor_);
    layout->addWidget(counter_);

    // The counter follows the text whoever changes it: a description loaded into the form counts
    // as much as a typed one.
    connect(editor_, &QPlainTextEdit::textChanged, this, &TextArea::recount);
    recount();
}

QString TextArea::text() const
{
    return editor_->toPlainText();
}

void TextArea::setText(const QString& text)
{
    editor_->setPlainText(text);
}

QString TextArea::counterText() const
{
    return counter_->text();
}

void TextArea::recount()
{
    counter_->setText(inputTexts::remainingCharacters(editor_->toPlainText().size()));
}
