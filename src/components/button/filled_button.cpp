#include "components/button/filled_button.h"

#include "components/theme/theme.h"

#include <QPainter>
#include <QStyleOptionButton>

FilledButton::FilledButton(const QString& label, const QColor& fill, QWidget* parent)
    : QPushButton(label, parent), fill_(fill)
{
    setCursor(Qt::PointingHandCursor);
    // Enter and leave repaint the button, for the hover shade.
    setAttribute(Qt::WA_Hover);
}

void FilledButton::setFill(const QColor& fill)
{
    fill_ = fill;
    update();
}

void FilledButton::setRadius(int radius)
{
    radius_ = radius;
    update();
}

void FilledButton::paintEvent(QPaintEvent* event)
{
    QColor colour = fill_;
    if (!isEnabled()) {
        colour = Theme::color(Theme::hint);
    } else if (isDown()) {
        colour = fill_.darker(115);
    } else if (underMouse()) {
        colour = fill_.lighter(110);
    }
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRoundedRect(QRectF(rect()), radius_, radius_);
    }
    // The label and the focus frame, on a background the style sheet keeps transparent.
    QPushButton::paintEvent(event);
}
