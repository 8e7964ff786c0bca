#include "components/button/filled_button.h"

#include "components/theme/theme.h"

FilledButton::FilledButton(const QString& label, const QColor& fill, QWidget* parent) : QPushButton(label, parent)
{
    setCursor(Qt::PointingHandCursor);
    setFill(fill);
}

void FilledButton::setFill(const QColor& fill)
{
    fill_ = fill;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Button, fill);
    palette.setColor(QPalette::Light, fill.lighter(110));
    palette.setColor(QPalette::Dark, fill.darker(115));
    setPalette(palette);
    Theme::repolish(this);
}
