/*
 * Sets up a one-line field with an optional length limit and an optional widget beside the text.
 */
#include "components/input/text_input.h"

#include "utils/forms/input_formatters.h"

#include <QHBoxLayout>

TextInput::TextInput(const QString& hint, const QString& fieldName, bool moreFields, const Options& options,
                     QWidget* parent)
    : LineInput(hint, fieldName, moreFields, options.isRequired, parent)
{
    if (options.maxLength) {
        setFormatters({inputFormatters::lengthLimit(*options.maxLength)});
    }
    if (options.icon) {
        // The field becomes the owner of the caller's widget and deletes it with itself.
        options.icon->setParent(this);
        row()->addWidget(options.icon, 1, Qt::AlignCenter);
    }
}
