/*
 * Keeps the loading flag and passes spinner, errors and questions to the attached notices. The
 * flag works without a screen and is caught up on attaching, whereas errors raised before then are
 * dropped and questions are answered with none.
 */
#include "features/loading/loading_controller.h"

#include "utils/service_locator.h"
#include "ports/notices.h"

#include <QTimer>

LoadingController::LoadingController(QObject* parent) : QObject(parent) {}

LoadingController::~LoadingController() = default;

void LoadingController::setLoading(bool loading)
{
    // The flag is not a counter: after two calls with true, a single false hides the spinner.
    if (loading_ == loading) {
        return;
    }
    loading_ = loading;
    if (notices_) {
        if (loading) {
            notices_->showSpinner();
        } else {
            notices_->hideSpinner();
        }
    }
    emit loadingChanged(loading);
}

void LoadingController::showError(const QString& message)
{
    if (notices_) {
        notices_->showError(message);
    }
}

void LoadingController::confirmation(const QObject* context, std::function<void(std::optional<bool>)> answer,
                                     const QString& title, bool dismissable)
{
    if (!notices_) {
        // No screen to ask on: the same as a dismissed question, which no caller goes on from.
        QTimer::singleShot(0, context, [answer = std::move(answer)] { answer(std::nullopt); });
        return;
    }
    notices_->confirm(
        title, dismissable,
        [guard = QPointer<const QObject>(context), answer = std::move(answer)](std::optional<bool> result) {
            // A null context counts as a destroyed one, and the answer is not called.
            if (guard) {
                answer(result);
            }
        });
}

void LoadingController::attachNotices(Notices* notices)
{
    notices_ = notices;
    // Loading may have begun before there was a screen, so its spinner is shown now.
    if (notices_ && loading_) {
        notices_->showSpinner();
    }
}

LoadingController* loadingController()
{
    if (auto* controller = services().find<LoadingController>()) {
        return controller;
    }
    return services().put(std::make_unique<LoadingController>(), /*permanent=*/true);
}
