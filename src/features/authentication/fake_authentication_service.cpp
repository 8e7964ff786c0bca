/*
 * Runs sign-in and session restoration as chains of delayed, asynchronous steps, and ends a
 * session on the spot. Both chains wait, ask the server for a user, load the filial and role lists
 * into the globals and then report the user. Sign-in checks the answer and the role before it
 * stores the token; restoration starts from the stored token and id. The token is kept in three
 * places, the preferences, the globals and the HTTP client, and signOut clears it in each.
 */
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
#include <utility>

namespace {

// One value shared by every instance, held in a function so that setter and getter reach the same
// static; it starts at 2000, two seconds.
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

// The one end of a sign-in the caller hears of. A call the HTTP client abandoned (a server
// message shown, no network, a time-out) runs nothing after it and frees the steps that hold
// this: the sign-in then ends as failed with nothing more to say, so the form is given back.
class SignInEnd {
public:
    explicit SignInEnd(FakeAuthenticationService::Failed failed) : failed_(std::move(failed)) {}
    // A copy would report the same failure a second time when destroyed, so the object is shared
    // by pointer instead.
    SignInEnd(const SignInEnd&) = delete;
    SignInEnd& operator=(const SignInEnd&) = delete;
    ~SignInEnd()
    {
        // Still set only when neither fail() nor succeeded() ran, which is the abandoned case.
        if (failed_) {
            failed_(QString());
        }
    }

    // The callback is taken out before it is called, which leaves the destructor nothing to
    // report. A second call, or one after succeeded(), would invoke an empty std::function and
    // throw std::bad_function_call.
    void fail(const QString& message) { std::exchange(failed_, {})(message); }
    void succeeded() { failed_ = {}; }

private:
    FakeAuthenticationService::Failed failed_;
};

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
    // Shared by the steps below: the answer step fills it in, and later steps read it after this
    // function has returned.
    auto signing = std::make_shared<Signing>();
    auto end = std::make_shared<SignInEnd>(std::move(failed));
    const QJsonObject body{{QStringLiteral("username"), username}, {QStringLiteral("password"), password}};

    Sequence(this)
        .wait(waitMilliseconds())
        .call([body] { return RestClient::current().signIn(body); },
              [signing, end](const ResponseData<QJsonValue>& response) {
                  if (response.success != true || !response.data) {
                      end->fail(i18n::tr("wrong username or password"));
                      return false;
                  }
                  const QJsonObject data = response.data->toObject();
                  try {
                      signing->user = User::fromJson(data.value(QStringLiteral("user")).toObject());
                  } catch (const JsonReadError& error) {
                      qWarning().noquote() << "sign-in answer unreadable:" << error.what();
                      end->fail(i18n::tr("wrong username or password"));
                      return false;
                  }
                  signing->token = data.value(QStringLiteral("token")).toString();
                  // Without a token nothing after the sign-in could be asked for.
                  if (signing->token.isEmpty()) {
                      end->fail(i18n::tr("wrong username or password"));
                      return false;
                  }
                  // The role checks come before anything is stored, so a refused user leaves no
                  // session behind.
                  if (!signing->user->role) {
                      end->fail(i18n::tr("user hasn't role"));
                      return false;
                  }
                  if (terminalRole(signing->user->role->name)) {
                      end->fail(i18n::tr("user role wrong"));
                      return false;
                  }
                  return true;
              })
        .run([this, signing] {
            // The client gets the token before the list requests that follow are made.
            preferences_.storeSession(signing->token, signing->user->uuid);
            globals().token = signing->token;
            configureClient(signing->token);
            globals().currentUser = signing->user;
        })
        .call([] { return RestClient::current().filialList(); },
              [](const ResponseData<QList<Filial>>& response) {
                  // An answer without data gives an empty list and does not stop the sign-in.
                  globals().filialList = response.data.value_or(QList<Filial>());
              })
        .call([] { return RestClient::current().roleList(); },
              [](const ResponseData<QList<Role>>& response) {
                  globals().roleList = response.data.value_or(QList<Role>());
              })
        .run([signing, end, done] {
            // Disarms the end first; otherwise its destructor would report a failure after done.
            end->succeeded();
            done(*signing->user);
        })
        .start();
}

void FakeAuthenticationService::getCurrentUser(MaybeUserDone done, Failed failed)
{
    const std::optional<QString> token = preferences_.token();
    const std::optional<QString> id = preferences_.userId();
    // Runs before the check below, so without a stored token the client is set up with none.
    configureClient(token);
    // A token without the user it belongs to cannot be restored: ask for a sign-in.
    if (!token || token->isEmpty() || !id || id->isEmpty()) {
        // Calls back at once, with no wait and before this function returns, so the caller must be
        // ready for the answer by then.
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
            // The user is present here, since the request step stops the chain when the answer has
            // none.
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
