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
class Rlottie {
public:
    static const Rlottie& library()
    {
        static const Rlottie loaded;
        return loaded;
    }

    bool loaded() const { return loaded_; }

    decltype(&::lottie_animation_from_data) fromData = nullptr;
    decltype(&::lottie_animation_destroy) destroy = nullptr;
    decltype(&::lottie_animation_get_size) size = nullptr;
    decltype(&::lottie_animation_get_totalframe) totalFrames = nullptr;
    decltype(&::lottie_animation_get_framerate) frameRate = nullptr;
    decltype(&::lottie_animation_render) render = nullptr;

private:
    Rlottie() : file_(QStringLiteral(ZENTROVA_RLOTTIE_LIBRARY))
    {
        loaded_ = file_.take(fromData, "lottie_animation_from_data") && file_.take(destroy, "lottie_animation_destroy") &&
                  file_.take(size, "lottie_animation_get_size") &&
                  file_.take(totalFrames, "lottie_animation_get_totalframe") &&
                  file_.take(frameRate, "lottie_animation_get_framerate") && file_.take(render, "lottie_animation_render");
        if (!loaded_) {
            qWarning().noquote() << "the animation library did not load:" << file_.errorString();
        }
    }

    LoadedLibrary file_;
    bool loaded_ = false;
};

}  // namespace

void LottieView::Destroy::operator()(Lottie_Animation_S* animation) const
{
    Rlottie::library().destroy(animation);
}

LottieView::LottieView(const QString& resourcePath, QWidget* parent) : QWidget(parent)
{
    const Rlottie& rlottie = Rlottie::library();
    QFile file(resourcePath);
    if (rlottie.loaded() && file.open(QIODevice::ReadOnly)) {
        // The cache key is the path: rlottie keeps parsed animations by key across views.
        animation_.reset(rlottie.fromData(file.readAll().constData(), resourcePath.toUtf8().constData(), ""));
    }
    if (!animation_) {
        qWarning().noquote() << "animation not loaded:" << resourcePath;
        return;
    }
    frames_ = std::max<size_t>(1, rlottie.totalFrames(animation_.get()));
    const double rate = rlottie.frameRate(animation_.get()) > 0 ? rlottie.frameRate(animation_.get()) : 30.0;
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
    Rlottie::library().size(animation_.get(), &width, &height);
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
    const QSize pixels = size() * ratio;
    if (canvas_.size() != pixels) {
        canvas_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    }
    canvas_.fill(Qt::transparent);
    Rlottie::library().render(animation_.get(), frame_, reinterpret_cast<uint32_t*>(canvas_.bits()),
                              static_cast<size_t>(canvas_.width()), static_cast<size_t>(canvas_.height()),
                              static_cast<size_t>(canvas_.bytesPerLine()));
    canvas_.setDevicePixelRatio(ratio);
    QPainter painter(this);
    painter.drawImage(QPointF(0, 0), canvas_);
}
