/*
 * Builds the formatter chain of a field for numbers: an optional length cut, then a filter, then
 * the owner's formatters.
 */
#include "components/input/number_input.h"

#include "utils/forms/input_formatters.h"

#include <QLineEdit>

NumberInput::NumberInput(const QString& hint, const QString& fieldName, bool moreFields, const Options& options,
                         QWidget* parent)
    : LineInput(hint, fieldName, moreFields, options.isRequired, parent)
{
    lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    QList<InputFormatter> formatters;
    if (options.maxLength) {
        // The cut counts characters the filter drops later: 1a23 pasted into an empty field
        // limited to 3 becomes 1a2, then 12.
        formatters.append(inputFormatters::lengthLimit(*options.maxLength));
    }
    static const QRegularExpression notNumber(QStringLiteral("[^\\d.]+"));
    formatters.append(inputFormatters::denyPattern(notNumber));
    formatters.append(options.inputFormatters);
    setFormatters(std::move(formatters));
}
