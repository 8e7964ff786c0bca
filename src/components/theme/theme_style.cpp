/*
 * Paints check boxes and arrows by hand and supplies the left and right arrow icons, passing other
 * requests on to the Fusion style it wraps. The marks come from TintedIcon in colours taken from
 * Theme, so a palette change there reaches them without new drawings. pixelMetric() reports the
 * check box size that drawPrimitive() then finds in the option's rectangle.
 */
#include "components/theme/theme_style.h"

#include "components/theme/theme.h"
#include "components/theme/tinted_icon.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace {
constexpr int checkBoxSize = 18;
constexpr int arrowSize = 14;
} // namespace

// QProxyStyle takes ownership of the Fusion style created here.
ThemeStyle::ThemeStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void ThemeStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    switch (element) {
    case PE_IndicatorCheckBox: {
        const bool on = option->state.testFlag(State_On);
        const bool enabled = option->state.testFlag(State_Enabled);
        // The one-pixel inset leaves room for the outer half of the 1.5 wide pen (0.75), so the
        // frame is not cut off at the edge.
        const QRectF box = QRectF(option->rect).adjusted(1, 1, -1, -1);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(Theme::color(on ? Theme::primary : Theme::hint), 1.5));
        painter->setBrush(on ? Theme::color(Theme::primary) : Theme::color(Theme::background));
        // Set before the box and the mark are drawn, so both fade together; restore() then gives
        // the caller its own opacity, pen and brush back.
        if (!enabled) {
            painter->setOpacity(0.5);
        }
        painter->drawRoundedRect(box, 4, 4);
        if (on) {
            // An 18 pixel box leaves a 14 pixel mark. The pixmap is made for the painter's device
            // ratio, so it stays sharp on scaled screens.
            const QRect mark = option->rect.adjusted(2, 2, -2, -2);
            painter->drawPixmap(mark, TintedIcon::pixmap(QStringLiteral("check"), Theme::color(Theme::background),
                                                         mark.size(), painter->device()->devicePixelRatioF()));
        }
        painter->restore();
        return;
    }
    case PE_IndicatorArrowDown:
    case PE_IndicatorSpinDown:
        drawArrow(QStringLiteral("arrow-down"), option, painter);
        return;
    case PE_IndicatorArrowUp:
    case PE_IndicatorSpinUp:
        drawArrow(QStringLiteral("arrow-up"), option, painter);
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

QIcon ThemeStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    // The calendar's month buttons, among others.
    switch (icon) {
    case SP_ArrowLeft:
        return TintedIcon::icon(QStringLiteral("chevron-left"), Theme::color(Theme::text), QSize(arrowSize, arrowSize));
    case SP_ArrowRight:
        return TintedIcon::icon(QStringLiteral("chevron-right"), Theme::color(Theme::text),
                                QSize(arrowSize, arrowSize));
    default:
        return QProxyStyle::standardIcon(icon, option, widget);
    }
}

void ThemeStyle::drawArrow(const QString& name, const QStyleOption* option, QPainter* painter)
{
    // The mark is square and never exceeds the shorter side: a 20 by 10 rectangle gets a 10 pixel
    // arrow, a 30 by 30 one gets 14.
    const int side = qMin(arrowSize, qMin(option->rect.width(), option->rect.height()));
    QRect mark(0, 0, side, side);
    mark.moveCenter(option->rect.center());
    const QColor colour = Theme::color(option->state.testFlag(State_Enabled) ? Theme::text : Theme::hint);
    painter->drawPixmap(mark, TintedIcon::pixmap(name, colour, mark.size(), painter->device()->devicePixelRatioF()));
}

int ThemeStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
        // Width and height share one value to keep the box square; the mark's size follows from
        // it.
        return checkBoxSize;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}
