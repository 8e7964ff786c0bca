#include "components/custom_block/app_text.h"

AppText::AppText(const QString& text, Qt::Alignment alignment, QWidget* parent) : QLabel(text, parent)
{
    // The size, family and weight are the style sheet's (AppText): one place for the type scale.
    setAlignment(alignment);
    setWordWrap(true);
}
