/*
 * Puts the spinner, error notices and confirmations over one window. The widgets are held in
 * QPointers, which turn null when their object is deleted, so each is tested before use. The
 * spinner is created at first need and reused, while each error gets a new notice.
 */
#include "components/loading/window_notices.h"

#include "components/loading/confirmation_dialog.h"
#include "components/loading/error_notice.h"
#include "components/loading/spinner_overlay.h"

WindowNotices::WindowNotices(QWidget* window, QObject* parent, std::chrono::milliseconds noticeShownFor)
    : Notices(parent), window_(window), noticeShownFor_(noticeShownFor)
{}

void WindowNotices::showSpinner()
{
    if (!window_) {
        return;
    }
    if (!spinner_) {
        spinner_ = new SpinnerOverlay(window_);
    }
    spinner_->showOverlay();
}

void WindowNotices::hideSpinner()
{
    if (spinner_) {
        spinner_->hideOverlay();
    }
}

bool WindowNotices::isSpinnerShown() const
{
    return spinner_ && spinner_->isVisible();
}

void WindowNotices::showError(const QString& message)
{
    if (!window_) {
        return;
    }
    // Null when the earlier notice has timed out and deleted itself.
    if (notice_) {
        notice_->dismiss();
    }
    notice_ = new ErrorNotice(window_, message, noticeShownFor_);
    notice_->showOverlay();
}

void WindowNotices::confirm(const QString& title, bool dismissable, std::function<void(std::optional<bool>)> answer)
{
    // With no window the answer is not called at all.
    if (!window_) {
        return;
    }
    ConfirmationDialog::ask(window_, title, dismissable, this, std::move(answer));
}

ErrorNotice* WindowNotices::currentNotice() const
{
    return notice_;
}
