#pragma once

#include "ports/loading_feedback.h"
#include "utils/lifecycle.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class Notices;

// The program's one loading indicator, error notice and confirmation question. Controllers and
// the HTTP client's interceptor speak to the user through it; it reaches the screen through the
// Notices port the window attaches.
class LoadingController : public QObject, public Lifecycle, public LoadingFeedback {
    Q_OBJECT
public:
    explicit LoadingController(QObject* parent = nullptr);
    ~LoadingController() override;

    bool isLoading() const { return loading_; }
    void setLoading(bool loading) override;
    void showLoading() { setLoading(true); }
    void hideLoading() { setLoading(false); }

    void showError(const QString& message) override;

    // Asks "are you sure?" under title; answer gets true, false or none (dismissed, only when
    // dismissable). answer is dropped when context is destroyed first.
    void confirmation(const QObject* context, std::function<void(std::optional<bool>)> answer,
                      const QString& title = {}, bool dismissable = false);

    // The window attaches its notices once it exists; the spinner follows the flag from then on.
    void attachNotices(Notices* notices);

signals:
    void loadingChanged(bool loading);

private:
    bool loading_ = false;
    QPointer<Notices> notices_;
};

// The program's one LoadingController, registered permanently on first use.
LoadingController* loadingController();
