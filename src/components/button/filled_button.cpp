/*
 * Paints the rounded fill itself, then lets the style draw label and focus frame over it. With
 * eliding on, shownLabel() is the one measure of what fits: painting draws it and the tooltip is
 * decided by it, so the two agree.
 */
#include "components/button/filled_button.h"

#include "components/theme/theme.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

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

void FilledButton::setElidesLabel(bool elides)
{
    elides_ = elides;
    // minimumSizeHint() depends on elides_, so the layout has to ask for it again.
    updateGeometry();
    updateTooltip();
    update();
}

QString FilledButton::shownLabel() const
{
    if (!elides_) {
        return text();
    }
    QStyleOptionButton option;
    initStyleOption(&option);
    // The width inside the style's padding, not the whole button's, is what the label may use.
    const int room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width();
    return fontMetrics().elidedText(text(), Qt::ElideRight, room);
}

QSize FilledButton::minimumSizeHint() const
{
    QSize least = QPushButton::minimumSizeHint();
    // A hint of 120 by 36 becomes 36 by 36; one already narrower than its height stays as it is.
    if (elides_) {
        // Room for the ellipsis at least: the layout decides the rest.
        least.setWidth(qMin(least.width(), least.height()));
    }
    return least;
}

void FilledButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    updateTooltip();
}

bool FilledButton::event(QEvent* event)
{
    // The base class goes first, so that the label is measured after it has handled the change.
    const bool handled = QPushButton::event(event);
    // The style sheet sets the font and the padding when the button is polished.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange || event->type() == QEvent::Polish) {
        updateTooltip();
    }
    return handled;
}

void FilledButton::updateTooltip()
{
    if (elides_) {
        // A label that fits gets an empty tooltip, which also removes the one left from a narrower
        // size.
        setToolTip(shownLabel() == text() ? QString() : text());
    }
}

void FilledButton::paintEvent(QPaintEvent* event)
{
    QColor colour = fill_;
    // The order matters: a pressed button is usually under the mouse too, so pressed is tested
    // before hover, and disabled overrides both.
    if (!isEnabled()) {
        colour = Theme::color(Theme::hint);
    } else if (isDown()) {
        colour = fill_.darker(115);
    } else if (underMouse()) {
        colour = fill_.lighter(110);
    }
    {
        // The block ends this painter before the label is drawn: only one painter may be active on
        // a widget at a time.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRoundedRect(QRectF(rect()), radius_, radius_);
    }
    // The label and the focus frame, on a background the style sheet keeps transparent.
    if (!elides_) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Only the drawn copy is shortened; text() keeps the whole label.
    option.text = shownLabel();
    painter.drawControl(QStyle::CE_PushButton, option);
}
