/*
 * Runs the password change in two steps: the first makes sure a user is selected and emits a
 * signal, the second checks the typed texts and sends them. The dialog sits between the two, so
 * the selection is looked up again before sending.
 */
#include "features/catalog/users/users_controller.h"

#include "features/catalog/users/keyed_user.h"
#include "features/loading/loading_controller.h"
#include "repository/rest_client.h"
#include "utils/translations.h"

#include <QJsonObject>

namespace {
const QString selectUser = QStringLiteral("select user");
}

void UsersController::routeToChangePassword()
{
    if (!selectedRecord()) {
        loading->showError(i18n::tr(selectUser));
        return;
    }
    emit changePasswordWanted();
}

void UsersController::changePassword(const QString& current, const QString& next, const QString& confirmation,
                                     std::function<void()> done)
{
    loading->showLoading();
    if (current.isEmpty() || next.isEmpty() || confirmation.isEmpty()) {
        refuse(i18n::tr("fill required field"));
        return;
    }
    // Equality is checked here because the confirmation is not part of the request body.
    if (next != confirmation) {
        refuse(i18n::tr("passwords do not match"));
        return;
    }
    const CatalogRecord* record = selectedRecord();
    if (!record) {
        refuse(i18n::tr(selectUser));
        return;
    }
    const QJsonObject body{{QStringLiteral("password"), current}, {QStringLiteral("newPassword"), next}};
    rest->userPasswordUpdate(record->as<KeyedUser>().user.uuid, body)
        .then(this,
              [this, done = std::move(done)](const ResponseData<User>&) {
                  // The selection is cleared before done runs, so the dialog closes over an
                  // already updated controller. An empty done is allowed.
                  clearData();
                  update();
                  if (done) {
                      done();
                  }
              })
        .finally([this] { loading->hideLoading(); });
}
