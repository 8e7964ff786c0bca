#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace rlottie {
class Animation;
}

// Plays a Lottie animation in a loop, drawn by rlottie into an image at the widget's size.
class LottieView : public QWidget {
    Q_OBJECT
public:
    explicit LottieView(const QString& resourcePath, QWidget* parent = nullptr);
    ~LottieView() override;

    bool isLoaded() const { return animation_ != nullptr; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void advance();

    std::unique_ptr<rlottie::Animation> animation_;
    QTimer timer_;
    size_t frame_ = 0;
    QImage canvas_;
};
