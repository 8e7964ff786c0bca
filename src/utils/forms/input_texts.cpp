/*
 * Derives short display texts from an input's contents; a path without separators counts as a file
 * name whole.
 */
#include "utils/forms/input_texts.h"

namespace inputTexts {

QString remainingCharacters(qsizetype length)
{
    return QStringLiteral("осталось %1 символов").arg(textAreaBudget - length);
}

QString fileName(const QString& path)
{
    const qsizetype separator = qMax(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(separator + 1);
}

} // namespace inputTexts
