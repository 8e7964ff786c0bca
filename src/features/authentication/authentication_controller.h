#pragma once

#include "utils/lifecycle.h"
#include "features/authentication/authentication_state.h"
#include "ports/session_port.h"

#include <QObject>
#include <QPointer>

#include <functional>

class FakeAuthenticationService;

// The session of the program. Created on first use by the first screen, it starts restoring a
// stored session at once; sign-in, sign-out and a 401 answer of any service move it on.
class AuthenticationController : public QObject, public Lifecycle {
    Q_OBJECT
public:
    explicit AuthenticationController(FakeAuthenticationService& service, QObject* parent = nullptr);

    void onInit() override;

    const AuthenticationState& state() const { return state_; }

    // Failures of the service (a text for the user; the empty text when the request ended
    // without an answer) reach failed unchanged; done runs once the state is Authenticated.
    void signIn(const QString& username, const QString& password, std::function<void()> done,
                std::function<void(const QString& message)> failed);
    void signOut();

signals:
    void stateChanged();

private:
    void setState(AuthenticationState state);

    FakeAuthenticationService& service_;
    AuthenticationState state_;
};

// The HTTP client ends the session through this when any service answers 401.
class AuthenticationSessionPort : public SessionPort {
public:
    void signOut() override;
};
