/*
 * Keeps the session state and announces its changes. onInit, signIn and signOut leave the real
 * work to the service and turn its answers into states, which all pass through setState, the one
 * place that emits stateChanged. AuthenticationSessionPort lets code that knows only the port end
 * the session held by the registered controller.
 */
#include "features/authentication/authentication_controller.h"

#include "utils/service_locator.h"
#include "features/authentication/fake_authentication_service.h"

#include <QDebug>

AuthenticationController::AuthenticationController(FakeAuthenticationService& service, QObject* parent)
    : QObject(parent), service_(service)
{
}

void AuthenticationController::onInit()
{
    setState(AuthenticationState::loading());
    service_.getCurrentUser(
        [this, guard = QPointer<AuthenticationController>(this)](const std::optional<User>& user) {
            // The answer may come after the controller is gone; the guard is then null and `this`
            // must not be touched.
            if (!guard) {
                return;
            }
            setState(user ? AuthenticationState::authenticated(*user) : AuthenticationState::unAuthenticated());
        },
        [this, guard = QPointer<AuthenticationController>(this)](const QString& message) {
            if (!guard) {
                return;
            }
            // A stored user without a role cannot work here: ask for a sign-in rather than keep
            // the splash screen up for good.
            qWarning().noquote() << "session not restored:" << message;
            setState(AuthenticationState::unAuthenticated());
        });
}

void AuthenticationController::signIn(const QString& username, const QString& password, std::function<void()> done,
                                      std::function<void(const QString&)> failed)
{
    service_.signInWithUsernameAndPassword(
        username, password,
        [this, guard = QPointer<AuthenticationController>(this), done = std::move(done)](const User& user) {
            if (!guard) {
                return;
            }
            setState(AuthenticationState::authenticated(user));
            if (done) {
                done();
            }
        },
        std::move(failed));
}

void AuthenticationController::signOut()
{
    // The service drops the token and stored session first, so listeners woken by the state change
    // find them gone.
    service_.signOut();
    setState(AuthenticationState::unAuthenticated());
}

void AuthenticationController::setState(AuthenticationState state)
{
    if (state == state_) {
        return;
    }
    // Stored before the signal, so that slots reading state() see the new one.
    state_ = std::move(state);
    emit stateChanged();
}

void AuthenticationSessionPort::signOut()
{
    if (auto* authentication = services().find<AuthenticationController>()) {
        authentication->signOut();
    }
}
