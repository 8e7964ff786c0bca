#include "components/custom_block/fade_veil.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QVariantAnimation>

#include <algorithm>

namespace {

// One frame of the animations.
constexpr int kFrameMs = 16;

} // namespace

FadeVeil::FadeVeil(QWidget* widget, QWidget* behind) : QWidget(widget), behind_(behind)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(widget->rect());
    widget->installEventFilter(this);
    raise();
    show();
}

void FadeVeil::fadeIn(QWidget* widget, QWidget* behind, int milliseconds)
{
    play(widget, behind, 1.0, 0.0, milliseconds);
}

void FadeVeil::fadeOut(QWidget* widget, QWidget* behind, int milliseconds)
{
    play(widget, behind, 0.0, 1.0, milliseconds);
}

void FadeVeil::play(QWidget* widget, QWidget* behind, qreal from, qreal to, int milliseconds)
{
    auto* veil = widget->findChild<FadeVeil*>(QString(), Qt::FindDirectChildrenOnly);
    if (!veil) {
        veil = new FadeVeil(widget, behind);
    }
    delete veil->animation_;
    veil->animation_ = new QVariantAnimation(veil);
    veil->animation_->setDuration(milliseconds);
    veil->animation_->setStartValue(from);
    veil->animation_->setEndValue(to);
    connect(veil->animation_, &QVariantAnimation::valueChanged, veil,
            [veil](const QVariant& cover) { veil->setCover(cover.toReal()); });
    if (to <= 0.0) {
        connect(veil->animation_, &QVariantAnimation::finished, veil, &QObject::deleteLater);
    }
    veil->setCover(from);
    veil->animation_->start();
    // The next frame drawn shows the fade's first step. Started at its first value, the widget
    // would stay as it was for one frame more, until the animation's first tick: the sign-in card
    // was missing from the program's first frame, and only drawn 16 ms after it.
    veil->animation_->setCurrentTime(std::min(kFrameMs, milliseconds));
}

void FadeVeil::setCover(qreal cover)
{
    cover_ = cover;
    // Whole, the veil hides the widget: Qt then leaves out painting what lies under it.
    setAttribute(Qt::WA_OpaquePaintEvent, cover_ >= 1.0);
    update();
}

bool FadeVeil::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
        } else if (event->type() == QEvent::ChildAdded) {
            // What the widget adds while it fades fades with it.
            raise();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FadeVeil::paintEvent(QPaintEvent* event)
{
    // The background as Qt paints it for `behind`: its palette's when it fills its background,
    // then its style's (a style sheet's background is drawn so).
    if (!behind_) {
        return;
    }
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.setOpacity(cover_);
    painter.translate(-mapTo(behind_, QPoint()));
    if (behind_->autoFillBackground()) {
        painter.fillRect(behind_->rect(), behind_->palette().brush(behind_->backgroundRole()));
    }
    QStyleOption option;
    option.initFrom(behind_);
    behind_->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, behind_);
}
