/*
 * Reads a Lottie resource, has rlottie parse it, and repaints the widget on a timer, one frame
 * further each time. The constructor decides everything: only when parsing succeeds does it set
 * the frame count and start the timer, and without an animation the size hint is a fixed one and
 * painting does nothing. The rlottie functions are reached through one lazily loaded table, which
 * the other methods use without a null check because they first make sure an animation exists.
 */
#include "features/splash/ui/lottie_view.h"

#include "utils/loaded_library.h"

#include <QDebug>
#include <QFile>
#include <QPainter>

#include <rlottie_capi.h>

#include <algorithm>

namespace {

// rlottie's C functions, taken from the library when the first animation is made: loading it
// with the program cost every start about half a millisecond for a screen the sign-in never shows.
struct Rlottie {
    decltype(&::lottie_animation_from_data) fromData = nullptr;
    decltype(&::lottie_animation_destroy) destroy = nullptr;
    decltype(&::lottie_animation_get_size) size = nullptr;
    decltype(&::lottie_animation_get_totalframe) totalFrames = nullptr;
    decltype(&::lottie_animation_get_framerate) frameRate = nullptr;
    decltype(&::lottie_animation_render) render = nullptr;

    // Stops at the first name that cannot be taken and gives false, so true means that all six
    // pointers are set.
    bool take(LoadedLibrary& file)
    {
        return file.take(fromData, "lottie_animation_from_data") && file.take(destroy, "lottie_animation_destroy") &&
               file.take(size, "lottie_animation_get_size") && file.take(totalFrames, "lottie_animation_get_totalframe") &&
               file.take(frameRate, "lottie_animation_get_framerate") && file.take(render, "lottie_animation_render");
    }
};

// Null where the library cannot load; an animation that exists was made by it.
const Rlottie* rlottie()
{
    return loadedFunctions<Rlottie>(QStringLiteral(ZENTROVA_RLOTTIE_LIBRARY), "the animation library");
}

}  // namespace

void LottieView::Destroy::operator()(Lottie_Animation_S* animation) const
{
    // unique_ptr calls its deleter only for a non-null pointer, so the table is there.
    rlottie()->destroy(animation);
}

LottieView::LottieView(const QString& resourcePath, QWidget* parent) : QWidget(parent)
{
    const Rlottie* library = rlottie();
    QFile file(resourcePath);
    if (library && file.open(QIODevice::ReadOnly)) {
        // The cache key is the path: rlottie keeps parsed animations by key across views.
        animation_.reset(library->fromData(file.readAll().constData(), resourcePath.toUtf8().constData(), ""));
    }
    if (!animation_) {
        qWarning().noquote() << "animation not loaded:" << resourcePath;
        return;
    }
    // At least 1, since advance() takes the remainder by this count.
    frames_ = std::max<size_t>(1, library->totalFrames(animation_.get()));
    // A rate of zero or less would spoil the division below, so 30 stands in: 1000 / 30 gives a 33
    // ms interval.
    const double rate = library->frameRate(animation_.get()) > 0 ? library->frameRate(animation_.get()) : 30.0;
    timer_.setInterval(static_cast<int>(1000.0 / rate));
    connect(&timer_, &QTimer::timeout, this, &LottieView::advance);
    timer_.start();
}

LottieView::~LottieView() = default;

QSize LottieView::sizeHint() const
{
    if (!animation_) {
        return {160, 160};
    }
    size_t width = 0;
    size_t height = 0;
    rlottie()->size(animation_.get(), &width, &height);
    return {static_cast<int>(width), static_cast<int>(height)};
}

void LottieView::advance()
{
    frame_ = (frame_ + 1) % frames_;
    update();
}

void LottieView::paintEvent(QPaintEvent*)
{
    if (!animation_) {
        return;
    }
    const qreal ratio = devicePixelRatioF();
    // The canvas is in device pixels: a 160 wide widget at ratio 1.5 gets 240.
    const QSize pixels = size() * ratio;
    if (canvas_.size() != pixels) {
        canvas_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    }
    canvas_.fill(Qt::transparent);
    rlottie()->render(animation_.get(), frame_, reinterpret_cast<uint32_t*>(canvas_.bits()),
                              static_cast<size_t>(canvas_.width()), static_cast<size_t>(canvas_.height()),
                              static_cast<size_t>(canvas_.bytesPerLine()));
    // Set after rendering, so the painter draws the canvas at the widget's logical size.
    canvas_.setDevicePixelRatio(ratio);
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), canvas_);
}
