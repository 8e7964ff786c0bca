/*
 * Loads a Lottie animation from a path and plays it in a loop: a timer moves the frame number on
 * and asks for a repaint, and the paint renders that frame into canvas_ and draws it. If loading
 * fails the timer is never started, so advance() can use animation_ unchecked while sizeHint() and
 * paintEvent() have to test it.
 */
#include "features/splash/ui/lottie_view.h"

#include <QDebug>
#include <QFile>
#include <QPainter>

#include <rlottie.h>

LottieView::LottieView(const QString& resourcePath, QWidget* parent) : QWidget(parent)
{
    QFile file(resourcePath);
    if (file.open(QIODevice::ReadOnly)) {
        // The cache key is the path: rlottie keeps parsed animations by key across views.
        animation_ = rlottie::Animation::loadFromData(file.readAll().toStdString(), resourcePath.toStdString(), "");
    }
    if (!animation_) {
        qWarning().noquote() << "animation not loaded:" << resourcePath;
        return;
    }
    const double rate = animation_->frameRate() > 0 ? animation_->frameRate() : 30.0;
    // Whole milliseconds, cut down: 30 frames a second give 33 ms, 60 give 16 ms.
    timer_.setInterval(static_cast<int>(1000.0 / rate));
    connect(&timer_, &QTimer::timeout, this, &LottieView::advance);
    timer_.start();
}

// Defined here because deleting the unique_ptr needs the complete rlottie::Animation, which the
// header only declares.
LottieView::~LottieView() = default;

QSize LottieView::sizeHint() const
{
    if (!animation_) {
        return {160, 160};
    }
    size_t width = 0;
    size_t height = 0;
    animation_->size(width, height);
    return {static_cast<int>(width), static_cast<int>(height)};
}

void LottieView::advance()
{
    // After the last frame the count returns to 0; max() prevents a division by zero for an
    // animation without frames.
    frame_ = (frame_ + 1) % std::max<size_t>(1, animation_->totalFrame());
    update();
}

void LottieView::paintEvent(QPaintEvent*)
{
    if (!animation_) {
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    // The canvas is measured in device pixels: 160 logical pixels at a ratio of 1.5 need 240. It
    // is allocated again only when that size changes.
    if (canvas_.size() != pixels) {
        canvas_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    }
    canvas_.fill(Qt::transparent);
    rlottie::Surface surface(reinterpret_cast<uint32_t*>(canvas_.bits()), static_cast<size_t>(canvas_.width()),
                             static_cast<size_t>(canvas_.height()), static_cast<size_t>(canvas_.bytesPerLine()));
    animation_->renderSync(frame_, surface);
    // With the ratio set, drawImage() maps the device pixels back onto the widget's logical size.
    canvas_.setDevicePixelRatio(ratio);
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), canvas_);
}
