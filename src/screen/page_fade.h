#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

// Fades a page in over the window's plain background, as an opacity effect on the page would,
// without painting the page and all its children through an offscreen picture every frame. A
// veil of the background colour lies over the page and clears: the page over the background at
// opacity a, and the background over the page at 1 - a, are the same picture.
class PageFade : public QWidget {
    Q_OBJECT
public:
    // Starts the page's fade, or starts it again when one is under way. The veil goes at the end.
    static void play(QWidget* page, const QColor& background, int milliseconds);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    PageFade(QWidget* page, const QColor& background);
    void setCover(qreal cover);

    QColor background_;
    qreal cover_ = 1.0;
    QVariantAnimation* animation_ = nullptr;
};
