#pragma once

#include <QPointer>
#include <QWidget>

class PasswordInput;
class UsersController;

// The selected user's password: the current one, the new one and the new one again. Cancel closes
// it; save sends the new password and closes it once the server took it.
class ChangePasswordDialog : public QWidget {
    Q_OBJECT
public:
    // Opens the dialog over the window of parent; a press outside does not close it.
    static void open(QWidget* parent, UsersController* controller);

    explicit ChangePasswordDialog(UsersController* controller, QWidget* parent = nullptr);

private:
    QPointer<UsersController> controller_;
    PasswordInput* current_;
    PasswordInput* next_;
    PasswordInput* confirmation_;
};
