#include "features/authentication/fake_authentication_service.h"

#include "config/globals.h"
#include "repository/configure_client.h"
#include "repository/app_pref_storage_service.h"
#include "repository/json/json_read_error.h"
#include "repository/rest_client.h"
#include "repository/sequence.h"
#include "utils/translations.h"

#include <QDebug>
#include <QJsonObject>

#include <memory>

namespace {

int& waitMs()
{
    static int milliseconds = 2000;
    return milliseconds;
}

// Roles that work at the terminals only: the back office refuses them.
bool terminalRole(const QString& name)
{
    return name == QLatin1String("cashier") || name == QLatin1String("waiter") || name == QLatin1String("purchaser");
}

}  // namespace

FakeAuthenticationService::FakeAuthenticationService(AppPrefStorageService& preferences, QObject* parent)
    : QObject(parent), preferences_(preferences)
{
}

void FakeAuthenticationService::setWaitMilliseconds(int milliseconds)
{
    waitMs() = milliseconds;
}

int FakeAuthenticationService::waitMilliseconds()
{
    return waitMs();
}

void FakeAuthenticationService::signInWithUsernameAndPassword(const QString& username, const QString& password,
                                                              UserDone done, Failed failed)
{
    struct Signing {
        QString token;
        std::optional<User> user;
    };
    auto signing = std::make_shared<Signing>();
    const QJsonObject body{{QStringLiteral("username"), username}, {QStringLiteral("password"), password}};

    Sequence(this)
        .wait(waitMilliseconds())
        .call([body] { return RestClient::current().signIn(body); },
              [signing, failed](const ResponseData<QJsonValue>& response) {
                  if (response.success != true || !response.data) {
                      failed(i18n::tr("wrong username or password"));
                      return false;
                  }
                  const QJsonObject data = response.data->toObject();
                  try {
                      signing->user = User::fromJson(data.value(QStringLiteral("user")).toObject());
                  } catch (const JsonReadError& error) {
                      qWarning().noquote() << "sign-in answer unreadable:" << error.what();
                      failed(i18n::tr("wrong username or password"));
                      return false;
                  }
                  signing->token = data.value(QStringLiteral("token")).toString();
                  if (!signing->user->role) {
                      failed(i18n::tr("user hasn't role"));
                      return false;
                  }
                  if (terminalRole(signing->user->role->name)) {
                      failed(i18n::tr("user role wrong"));
                      return false;
                  }
                  return true;
              })
        .run([this, signing] {
            preferences_.storeSession(signing->token, signing->user->uuid);
            globals().token = signing->token;
            configureClient(signing->token);
            globals().currentUser = signing->user;
        })
        .call([] { return RestClient::current().filialList(); },
              [](const ResponseData<QList<Filial>>& response) {
                  globals().filialList = response.data.value_or(QList<Filial>());
              })
        .call([] { return RestClient::current().roleList(); },
              [](const ResponseData<QList<Role>>& response) {
                  globals().roleList = response.data.value_or(QList<Role>());
              })
        .run([signing, done] { done(*signing->user); })
        .start();
}

void FakeAuthenticationService::getCurrentUser(MaybeUserDone done, Failed failed)
{
    const std::optional<QString> token = preferences_.token();
    const std::optional<QString> id = preferences_.userId();
    configureClient(token);
    // A token without the user it belongs to cannot be restored: ask for a sign-in.
    if (!token || token->isEmpty() || !id || id->isEmpty()) {
        done(std::nullopt);
        return;
    }
    globals().token = token;
    auto user = std::make_shared<std::optional<User>>();
    const QString userId = *id;

    Sequence(this)
        .wait(waitMilliseconds())
        .call([userId] { return RestClient::current().user(userId); },
              [user, done](const ResponseData<User>& response) {
                  if (response.success != true || !response.data) {
                      done(std::nullopt);
                      return false;
                  }
                  *user = response.data;
                  return true;
              })
        .call([] { return RestClient::current().filialList(); },
              [](const ResponseData<QList<Filial>>& response) {
                  globals().filialList = response.data.value_or(QList<Filial>());
              })
        .call([] { return RestClient::current().roleList(); },
              [](const ResponseData<QList<Role>>& response) {
                  globals().roleList = response.data.value_or(QList<Role>());
              })
        .run([user, done, failed] {
            if (!(*user)->role) {
                failed(QStringLiteral("user hasn't role"));
                return;
            }
            globals().currentUser = *user;
            done(*user);
        })
        .start();
}

void FakeAuthenticationService::signOut(std::function<void()> done)
{
    configureClient(std::nullopt);
    globals().token.reset();
    preferences_.removeSession();
    if (done) {
        done();
    }
}
