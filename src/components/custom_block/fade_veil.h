#pragma once

#include <QPointer>
#include <QWidget>

class QVariantAnimation;

// Fades a widget in or out, as an opacity effect on it would, without painting the widget and
// all its children through an offscreen picture every frame. A veil lies over the widget and
// paints the background of `behind` (an ancestor whose own background shows around the widget)
// at the opacity the widget lacks: the widget over that background at opacity a, and the
// background over the widget at 1 - a, are the same picture. That background must be opaque.
class FadeVeil : public QWidget {
    Q_OBJECT
public:
    // From hidden to shown; the veil goes at the end. A fade under way starts again.
    static void fadeIn(QWidget* widget, QWidget* behind, int milliseconds);
    // From shown to hidden; the veil stays, covering the widget.
    static void fadeOut(QWidget* widget, QWidget* behind, int milliseconds);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    FadeVeil(QWidget* widget, QWidget* behind);
    static void play(QWidget* widget, QWidget* behind, qreal from, qreal to, int milliseconds);
    void setCover(qreal cover);

    QPointer<QWidget> behind_;
    qreal cover_ = 1.0;
    QVariantAnimation* animation_ = nullptr;
};
