#pragma once

#include "utils/lifecycle.h"
#include "platform/secret_store.h"

#include <QSettings>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The program's preferences between runs. Plain choices sit in a QSettings file; the session
// token sits in the platform's secret store and is cached here once loaded, so the getters stay
// synchronous. A token found in the settings file in the clear (older installations) is moved
// into the secret store and the clear copy removed once the move succeeded.
class AppPrefStorageService : public Lifecycle {
public:
    AppPrefStorageService(std::unique_ptr<QSettings> settings, std::unique_ptr<SecretStore> secrets);
    ~AppPrefStorageService() override;

    // The settings of this user and program, and the secret store of this platform.
    static std::unique_ptr<AppPrefStorageService> createDefault();

    // Reads the token from the secret store (and migrates a clear one); done runs when the token
    // getter is ready, at once when no session is stored. Without a working secret store the
    // token is simply none.
    void load(std::function<void()> done);
    // Whether a load is under way: the token getter is not ready yet.
    bool isLoading() const { return loading_; }
    // Runs then once no load is under way: at once, or when the running one ends.
    void whenLoaded(std::function<void()> then);

    // Configures the HTTP client with the stored token when the service is registered.
    void onInit() override;
    static void setClientConfigurator(std::function<void(const std::optional<QString>&)> configure);

    std::optional<QString> token() const { return token_; }
    std::optional<QString> userId() const;
    QString lang() const;
    bool singleTitle() const;
    std::optional<QString> domain() const;
    std::optional<QString> appType() const;
    std::optional<QString> appRole() const;

    void setLang(const QString& value);
    void setSingleTitle(bool value);
    void setDomain(const QString& value);
    void setAppType(const QString& value);
    void setAppRole(const QString& value);

    // The session: sign-in stores both, sign-out removes both. done (optional) runs once the
    // secret store has answered.
    void storeSession(const QString& token, const QString& userId, std::function<void(bool)> done = {});
    void removeSession(std::function<void(bool)> done = {});

    QString settingsFile() const { return settings_->fileName(); }

private:
    std::optional<QString> text(const char* key) const;
    void setText(const char* key, const QString& value);
    QString secretKey() const;

    std::unique_ptr<QSettings> settings_;
    std::unique_ptr<SecretStore> secrets_;
    std::optional<QString> token_;
    bool loading_ = false;
    std::vector<std::function<void()>> whenLoaded_;
    // Secret-store answers may arrive after this service is gone; they check this first.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
