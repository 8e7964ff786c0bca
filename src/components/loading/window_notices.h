#pragma once

#include "ports/notices.h"

#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

class QWidget;
class SpinnerOverlay;
class ErrorNotice;

// The loading feedback of one window: the spinner, the error notice and the confirmation. The
// loading controller reaches the screen through this (and nothing else); without a window yet
// every call is a no-op, as the program has nothing to show them on.
class WindowNotices : public Notices {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds noticeDuration{3000};

    explicit WindowNotices(QWidget* window, QObject* parent = nullptr,
                           std::chrono::milliseconds noticeShownFor = noticeDuration);

    void showSpinner() override;
    void hideSpinner() override;
    bool isSpinnerShown() const;

    // A newer notice replaces the one shown and stays its own full time.
    void showError(const QString& message) override;
    ErrorNotice* currentNotice() const;

    // answer: true (confirmed), false (cancelled) or none (dismissed, when dismissable).
    void confirm(const QString& title, bool dismissable, std::function<void(std::optional<bool>)> answer) override;

private:
    QPointer<QWidget> window_;
    QPointer<SpinnerOverlay> spinner_;
    QPointer<ErrorNotice> notice_;
    std::chrono::milliseconds noticeShownFor_;
};
