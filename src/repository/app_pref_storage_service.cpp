/*
 * Keeps the plain preferences in a settings file and the session token in a secret store, with the
 * token cached in memory so that it can be read synchronously. load() fills that cache and answers
 * through callbacks; callers that come while it runs queue in whenLoaded(). onInit() hands the
 * cached token to the HTTP client as it stands at that moment, so a load has to end first for a
 * stored session to count. Storing or removing a session changes the cache and the file at once,
 * while the secret store answers later.
 */
#include "repository/app_pref_storage_service.h"

#include "repository/configure_client.h"

#include <QDebug>

#include <utility>

namespace {

// These names are the keys in users' existing files: rename one and its stored value is no longer
// found. The token key is only read and removed here, never written.
constexpr auto kToken = "token";
constexpr auto kId = "id";
constexpr auto kLang = "lang";
constexpr auto kSingleTitle = "singleTitle";
constexpr auto kDomain = "domain";
constexpr auto kAppType = "app_type";
constexpr auto kAppRole = "app_role";

// Gives a reference to one static shared by all instances, so an assignment through it changes the
// whole process.
std::function<void(const std::optional<QString>&)>& clientConfigurator()
{
    // The shared HTTP client unless a test puts something else in its place.
    static std::function<void(const std::optional<QString>&)> configure = [](const std::optional<QString>& token) {
        configureClient(token);
    };
    return configure;
}

}  // namespace

AppPrefStorageService::AppPrefStorageService(std::unique_ptr<QSettings> settings, std::unique_ptr<SecretStore> secrets)
    : settings_(std::move(settings)), secrets_(std::move(secrets))
{
}

AppPrefStorageService::~AppPrefStorageService() = default;

std::unique_ptr<AppPrefStorageService> AppPrefStorageService::createDefault()
{
    auto settings = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                QStringLiteral("Zentrova"), QStringLiteral("Dashboard"));
    return std::make_unique<AppPrefStorageService>(std::move(settings),
                                                   createSecretStore(QStringLiteral("Zentrova Dashboard")));
}

// The file's path is part of the key: /home/u/a.ini gives "session-token:/home/u/a.ini". If the
// file moves, a token stored under the old path is not found.
QString AppPrefStorageService::secretKey() const
{
    // One secret per preferences file, so that two installations (or a test run) never share a
    // session.
    return QStringLiteral("session-token:") + settings_->fileName();
}

void AppPrefStorageService::whenLoaded(std::function<void()> then)
{
    if (loading_) {
        whenLoaded_.push_back(std::move(then));
    } else if (then) {
        then();
    }
}

void AppPrefStorageService::load(std::function<void()> whenDone)
{
    loading_ = true;
    // Whoever waits for the token hears of it after the one who asked for the load.
    std::function<void()> done = [this, whenDone = std::move(whenDone)] {
        // Lowered before the callbacks run, so that a whenLoaded() call made from one of them runs
        // at once instead of being queued.
        loading_ = false;
        if (whenDone) {
            whenDone();
        }
        // The list is detached first, because a callback may start another load and add to
        // whenLoaded_ during the loop.
        for (auto& waiting : std::exchange(whenLoaded_, {})) {
            if (waiting) {
                waiting();
            }
        }
    };
    // A clear token wins over the secret store and is taken even when no user id is stored.
    const std::optional<QString> clear = text(kToken);
    if (clear) {
        token_ = clear;
        // The weak pointer expires with the service, so a late answer returns before touching
        // this; whenDone and the waiters are then dropped.
        secrets_->write(secretKey(), *clear, [this, alive = std::weak_ptr<int>(alive_), done = std::move(done)](bool ok, const QString& error) {
            if (alive.expired()) {
                return;
            }
            if (ok) {
                // Removed only after a successful write. On failure the clear copy stays, the
                // session still works from the cache, and the next load tries the move again.
                settings_->remove(QLatin1String(kToken));
                settings_->sync();
            } else {
                qWarning().noquote() << "could not protect the stored session:" << error;
            }
            if (done) {
                done();
            }
        });
        return;
    }
    // A session is stored with its user's id, and signing out removes the id first: without one
    // no session is kept, and the secret store is not asked. Its answer takes tens of
    // milliseconds at start, a D-Bus session of its own on Linux, which the sign-in card waited
    // for; and a token that a sign-out could not remove from the store stays signed out.
    if (!userId()) {
        // Runs inside load(), so the caller's callback fires before load() returns.
        done();
        return;
    }
    secrets_->read(secretKey(), [this, alive = std::weak_ptr<int>(alive_), done = std::move(done)](const SecretStore::ReadResult& result) {
        if (alive.expired()) {
            return;
        }
        if (result.ok) {
            token_ = result.value;
        } else {
            // token_ keeps its earlier value, none on a first load, and done still runs so that
            // waiters are released.
            qWarning().noquote() << "secret store unavailable, no stored session:" << result.error;
        }
        if (done) {
            done();
        }
    });
}

void AppPrefStorageService::onInit()
{
    // An empty function set through setClientConfigurator() turns this step off; calling it
    // unchecked would throw.
    if (clientConfigurator()) {
        clientConfigurator()(token_);
    }
}

void AppPrefStorageService::setClientConfigurator(std::function<void(const std::optional<QString>&)> configure)
{
    clientConfigurator() = std::move(configure);
}

std::optional<QString> AppPrefStorageService::text(const char* key) const
{
    const QVariant value = settings_->value(QLatin1String(key));
    if (!value.isValid() || value.isNull()) {
        // A missing key becomes none rather than an empty string, which lets lang() fall back to
        // "ru".
        return std::nullopt;
    }
    return value.toString();
}

void AppPrefStorageService::setText(const char* key, const QString& value)
{
    settings_->setValue(QLatin1String(key), value);
    // Written out now rather than when Qt next syncs by itself, so a crash soon after does not
    // lose the change.
    settings_->sync();
}

std::optional<QString> AppPrefStorageService::userId() const
{
    return text(kId);
}

QString AppPrefStorageService::lang() const
{
    return text(kLang).value_or(QStringLiteral("ru"));
}

bool AppPrefStorageService::singleTitle() const
{
    const QVariant value = settings_->value(QLatin1String(kSingleTitle));
    // An ini file gives the flag back as text: "false" converts to false, and a missing key means
    // true.
    return value.isValid() ? value.toBool() : true;
}

std::optional<QString> AppPrefStorageService::domain() const
{
    return text(kDomain);
}

std::optional<QString> AppPrefStorageService::appType() const
{
    return text(kAppType);
}

std::optional<QString> AppPrefStorageService::appRole() const
{
    return text(kAppRole);
}

void AppPrefStorageService::setLang(const QString& value)
{
    setText(kLang, value);
}

void AppPrefStorageService::setSingleTitle(bool value)
{
    settings_->setValue(QLatin1String(kSingleTitle), value);
    settings_->sync();
}

void AppPrefStorageService::setDomain(const QString& value)
{
    setText(kDomain, value);
}

void AppPrefStorageService::setAppType(const QString& value)
{
    setText(kAppType, value);
}

void AppPrefStorageService::setAppRole(const QString& value)
{
    setText(kAppRole, value);
}

void AppPrefStorageService::storeSession(const QString& token, const QString& userId, std::function<void(bool)> done)
{
    // The cache and the id change before the store answers, and a failed write does not undo them;
    // done(false) is how the caller learns of it. The callback uses no member, so it needs no
    // alive_ check.
    token_ = token;
    setText(kId, userId);
    secrets_->write(secretKey(), token, [done = std::move(done)](bool ok, const QString& error) {
        if (!ok) {
            qWarning().noquote() << "could not store the session token:" << error;
        }
        if (done) {
            done(ok);
        }
    });
}

void AppPrefStorageService::removeSession(std::function<void(bool)> done)
{
    token_.reset();
    settings_->remove(QLatin1String(kId));
    // load() accepts a clear token without looking at the id, so one left here would bring the
    // session back.
    settings_->remove(QLatin1String(kToken));
    settings_->sync();
    secrets_->remove(secretKey(), [done = std::move(done)](bool ok, const QString& error) {
        if (!ok) {
            qWarning().noquote() << "could not remove the session token:" << error;
        }
        if (done) {
            done(ok);
        }
    });
}
