#include "components/theme/theme_style.h"

#include "components/theme/theme.h"
#include "components/theme/tinted_icon.h"

#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace {
constexpr int checkBoxSize = 18;
constexpr int arrowSize = 14;
}  // namespace

ThemeStyle::ThemeStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void ThemeStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    switch (element) {
    case PE_IndicatorCheckBox: {
        const bool on = option->state.testFlag(State_On);
        const bool enabled = option->state.testFlag(State_Enabled);
        const QRectF box = QRectF(option->rect).adjusted(1, 1, -1, -1);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(Theme::color(on ? Theme::primary : Theme::hint), 1.5));
        painter->setBrush(on ? Theme::color(Theme::primary) : Theme::color(Theme::background));
        if (!enabled) {
            painter->setOpacity(0.5);
        }
        painter->drawRoundedRect(box, 4, 4);
        if (on) {
            const QRect mark = option->rect.adjusted(2, 2, -2, -2);
            painter->drawPixmap(mark, TintedIcon::pixmap(QStringLiteral("check"), Theme::color(Theme::background),
                                                         mark.size(), painter->device()->devicePixelRatioF()));
        }
        painter->restore();
        return;
    }
    case PE_IndicatorArrowDown: {
        const int side = qMin(arrowSize, qMin(option->rect.width(), option->rect.height()));
        QRect mark(0, 0, side, side);
        mark.moveCenter(option->rect.center());
        const QColor colour = Theme::color(option->state.testFlag(State_Enabled) ? Theme::text : Theme::hint);
        painter->drawPixmap(mark, TintedIcon::pixmap(QStringLiteral("arrow-down"), colour, mark.size(),
                                                     painter->device()->devicePixelRatioF()));
        return;
    }
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

int ThemeStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
        return checkBoxSize;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}
