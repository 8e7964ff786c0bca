#pragma once

#include <QPointer>
#include <QWidget>

// A layer over the whole window of the widget it is made for: the loading spinner, the error
// notice and the dialog frames stand on it. While shown it follows the window's size, takes every
// click, wheel turn and key (nothing under it can be used), keeps Tab inside itself and gives the
// focus back to where it was when it hides. Its look (mask colour) comes from the style sheet by
// object name.
class WindowOverlay : public QWidget {
    Q_OBJECT
public:
    // Stands over the window of `inside`.
    explicit WindowOverlay(QWidget* inside);

    void showOverlay();
    void hideOverlay();

protected:
    // Lays the overlay's content out for its current size.
    virtual void layoutContent() {}
    // Escape, or a press on the bare overlay outside `content`.
    virtual void dismissRequested() {}
    // The part of the overlay that is not "outside" (a dialog's box); none by default.
    virtual QRect contentRect() const { return {}; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    QPointer<QWidget> focusBefore_;
};
