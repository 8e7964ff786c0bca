/*
 * A label that shows its text literally, markup characters included.
 */
#include "components/input/input_title.h"

InputTitle::InputTitle(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
}
