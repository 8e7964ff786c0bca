/*
 * Carries a sign-in from the form to the authentication controller and keeps how it went as a
 * LoginState. setState calls update() only when the state really changes.
 */
#include "features/authentication/login_controller.h"

#include "features/authentication/authentication_controller.h"

LoginController::LoginController(AuthenticationController& authentication, QObject* parent)
    : BaseUtils(parent), authentication_(authentication)
{
}

void LoginController::login(const QString& username, const QString& password, std::function<void()> done)
{
    // Passing through Loading makes a second failure with the same text a change again, so
    // update() runs for it too.
    setState({LoginState::Kind::Loading, {}});
    // The controller may be gone before the answer comes.
    QPointer<LoginController> guard(this);
    authentication_.signIn(
        username, password,
        [guard, done] {
            if (!guard) {
                return;
            }
            guard->setState({LoginState::Kind::Idle, {}});
            if (done) {
                done();
            }
        },
        [guard, done](const QString& message) {
            if (!guard) {
                return;
            }
            guard->setState({LoginState::Kind::Failure, message});
            if (done) {
                done();
            }
        });
}

void LoginController::setState(LoginState state)
{
    if (state == state_) {
        return;
    }
    state_ = std::move(state);
    update();
}
