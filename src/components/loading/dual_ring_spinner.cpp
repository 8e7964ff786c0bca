/*
 * Turns a ring by letting an endless animation write the angle and ask for a repaint, which draws
 * two arcs from that angle. The show and hide events start and stop the animation.
 */
#include "components/loading/dual_ring_spinner.h"

#include "components/theme/theme.h"

#include <QPainter>
#include <QVariantAnimation>

DualRingSpinner::DualRingSpinner(QWidget* parent) : QWidget(parent), turn_(new QVariantAnimation(this))
{
    setFixedSize(diameter, diameter);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    turn_->setStartValue(0.0);
    // 360 degrees draws the same picture as 0, so the jump back at the end of each loop is not
    // seen.
    turn_->setEndValue(360.0);
    turn_->setDuration(turnMilliseconds);
    turn_->setLoopCount(-1);
    connect(turn_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        angle_ = value.toReal();
        update();
    });
}

bool DualRingSpinner::isTurning() const
{
    return turn_->state() == QAbstractAnimation::Running;
}

void DualRingSpinner::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Theme::color(Theme::secondaryContainer), lineWidth);
    // The default square caps would lengthen each arc beyond its quarter turn.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    // The pen is centred on its path, so an inset of 3.5, half the line width, keeps the stroke
    // inside the widget.
    const qreal inset = lineWidth / 2.0;
    const QRectF ring = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // Qt counts arcs in sixteenths of a degree, counter-clockwise; the ring turns clockwise.
    constexpr int arc = 90 * 16;
    // At an angle of 90 the first arc starts at -1440 and the second at -1440 + 2880 = 1440, just
    // opposite.
    const int start = qRound(-angle_ * 16);
    painter.drawArc(ring, start, arc);
    painter.drawArc(ring, start + 180 * 16, arc);
}

void DualRingSpinner::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    turn_->start();
}

void DualRingSpinner::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    turn_->stop();
}
