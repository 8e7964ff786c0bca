#pragma once

#include <QLabel>
#include <QPointer>

// A short message floating at the bottom of the window, dark grey, that goes by itself. Unlike
// the error notice it leaves the window usable: it tells, it does not stop the user.
class FloatingNotice : public QLabel {
    Q_OBJECT
public:
    static constexpr int kShownMs = 5000;
    static constexpr int kBottomMargin = 24;

    // Shows `message` over the window of `inside`; a newer notice replaces the one shown there.
    static FloatingNotice* show(QWidget* inside, const QString& message);
    // The notice shown over the window of `inside`, if any.
    static FloatingNotice* current(QWidget* inside);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FloatingNotice(QWidget* window, const QString& message);
    void place();
};
