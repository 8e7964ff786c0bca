#pragma once

#include "features/catalog/catalog_controller.h"

#include <functional>

// The users' catalog controller, with the change-password dialog's two steps: opening it for the
// selected user, and sending the new password.
class UsersController : public CatalogController {
    Q_OBJECT
public:
    using CatalogController::CatalogController;

    void routeToChangePassword();
    // Sends the new password of the selected user once the three texts are typed and the new one
    // was typed the same twice; `done` runs once the server took it. A refusal leaves the dialog.
    void changePassword(const QString& current, const QString& next, const QString& confirmation,
                        std::function<void()> done);

signals:
    // Asks the list page to open the change-password dialog.
    void changePasswordWanted();
};
