#pragma once

#include "components/custom_block/window_overlay.h"

#include <chrono>

class QFrame;
class QLabel;
class QTimer;

// An error message in the middle of the window: a cross above the text, white on red, the rest of
// the window darkened. It closes itself (and is deleted) when its time is up; until then it keeps
// the window to itself, like the spinner.
class ErrorNotice : public WindowOverlay {
    Q_OBJECT
public:
    static constexpr int iconSize = 40;

    ErrorNotice(QWidget* inside, const QString& message, std::chrono::milliseconds shownFor);

    QString message() const;
    // Hides and deletes the notice at once (a newer one takes its place).
    void dismiss();

    QTimer* closeTimer() const { return closeTimer_; }

protected:
    void layoutContent() override;

private:
    QFrame* box_;
    QLabel* text_;
    QTimer* closeTimer_;
};
