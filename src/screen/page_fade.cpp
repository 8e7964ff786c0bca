/*
 * Lays a veil over a page as its direct child and lets an animation clear it. play() finds or
 * creates the veil, each animation step goes through setCover(), and paintEvent() fills with the
 * resulting opacity. The event filter keeps the veil as large as the page and above its other
 * children. When the animation finishes, the veil deletes itself.
 */
#include "screen/page_fade.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QVariantAnimation>

PageFade::PageFade(QWidget* page, const QColor& background) : QWidget(page), background_(background)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(page->rect());
    page->installEventFilter(this);
    raise();
    show();
}

void PageFade::play(QWidget* page, const QColor& background, int milliseconds)
{
    auto* veil = page->findChild<PageFade*>(QString(), Qt::FindDirectChildrenOnly);
    if (!veil) {
        veil = new PageFade(page, background);
    }
    // Ends a fade still under way, so that its finished signal cannot remove the veil in the
    // middle of the new one.
    delete veil->animation_;
    veil->animation_ = new QVariantAnimation(veil);
    veil->animation_->setDuration(milliseconds);
    veil->animation_->setStartValue(1.0);
    veil->animation_->setEndValue(0.0);
    connect(veil->animation_, &QVariantAnimation::valueChanged, veil,
            [veil](const QVariant& cover) { veil->setCover(cover.toReal()); });
    connect(veil->animation_, &QVariantAnimation::finished, veil, &QObject::deleteLater);
    veil->setCover(1.0);
    veil->animation_->start();
}

void PageFade::setCover(qreal cover)
{
    cover_ = cover;
    // Whole, the veil hides the page: Qt then leaves out what lies under it.
    setAttribute(Qt::WA_OpaquePaintEvent, cover_ >= 1.0);
    update();
}

bool PageFade::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
        } else if (event->type() == QEvent::ChildAdded) {
            // What the page adds while it fades in fades with it.
            raise();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PageFade::paintEvent(QPaintEvent* event)
{
    QColor veil = background_;
    // With an opaque background and a cover of 0.25, the veil is a quarter opaque and the page
    // shows through at three quarters.
    veil.setAlphaF(background_.alphaF() * cover_);
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(event->rect(), veil);
}
