#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <memory>

struct Lottie_Animation_S;

// Plays a Lottie animation in a loop, drawn by rlottie into an image at the widget's size. The
// library is loaded with the first animation shown (only the splash plays one), not with the
// program; where it cannot load, the view stays empty.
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
    struct Destroy {
        void operator()(Lottie_Animation_S* animation) const;
    };

    void advance();

    std::unique_ptr<Lottie_Animation_S, Destroy> animation_;
    QTimer timer_;
    size_t frame_ = 0;
    size_t frames_ = 1;
    QImage canvas_;
};
