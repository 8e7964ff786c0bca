/*
 * Draws a checkable button as a track with a round knob. QAbstractButton keeps the state and
 * repaints on a change, so painting only reads it.
 */
#include "components/input/toggle_switch.h"

#include "components/theme/theme.h"

#include <QPainter>

ToggleSwitch::ToggleSwitch(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

QSize ToggleSwitch::sizeHint() const
{
    return {44, 24};
}

void ToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = track.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? Theme::color(Theme::primary) : QColor(0xBD, 0xBD, 0xBD));
    painter.drawRoundedRect(track, radius, radius);
    const qreal knob = track.height() - 4;
    // The track runs from 1 to 43 and the knob is 18 across, so its left edge is at 3 when off and
    // 23 when on.
    const qreal x = isChecked() ? track.right() - knob - 2 : track.left() + 2;
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
}
