#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// What LoadingController needs from the screen: the spinner overlay, the error notice and the
// confirmation dialog. The window implements it; without one nothing shows.
class Notices : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void showSpinner() = 0;
    virtual void hideSpinner() = 0;
    // A new notice replaces the one shown.
    virtual void showError(const QString& message) = 0;
    // Calls answer once: true (confirmed), false (cancelled) or none (dismissed, only when
    // dismissable).
    virtual void confirm(const QString& title, bool dismissable, std::function<void(std::optional<bool>)> answer) = 0;
};
