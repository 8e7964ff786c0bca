#pragma once

#include "features/base/base_utils.h"

#include <QString>

class AuthenticationController;

// The sign-in form's state: idle, signing in, or the last failure's message.
struct LoginState {
    enum class Kind { Idle, Loading, Failure };
    Kind kind = Kind::Idle;
    QString message;

    bool operator==(const LoginState&) const = default;
};

class LoginController : public BaseUtils {
    Q_OBJECT
public:
    explicit LoginController(AuthenticationController& authentication, QObject* parent = nullptr);

    const LoginState& state() const { return state_; }

    // done runs when the sign-in has ended, either way; the state then tells which.
    void login(const QString& username, const QString& password, std::function<void()> done = {});

private:
    void setState(LoginState state);

    AuthenticationController& authentication_;
    LoginState state_;
};
