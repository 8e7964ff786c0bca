/*
 * Settles the workstation's domain, application type and role. load() fills gaps in the
 * preferences from the installation settings, reads the result back, then hands the domain to the
 * globals and the shared HTTP client; configure() stores new values and goes through load() again.
 */
#include "features/setup/installation_controller.h"

#include "config/globals.h"
#include "repository/http/http_client.h"
#include "constants/installation_settings.h"
#include "repository/app_pref_storage_service.h"

InstallationController::InstallationController(AppPrefStorageService& preferences,
                                               const InstallationSettings& settings, QObject* parent)
    : BaseUtils(parent), preferences_(preferences), settings_(settings)
{
}

void InstallationController::onInit()
{
    load();
}

void InstallationController::load()
{
    // Seed only what the preferences lack: a workstation that was set up keeps its choice even
    // when the shared settings file changes.
    if (!preferences_.domain() && !settings_.domain.isEmpty()) {
        preferences_.setDomain(settings_.domain);
    }
    if (!preferences_.appType() && !settings_.appType.isEmpty()) {
        preferences_.setAppType(settings_.appType);
    }
    if (!preferences_.appRole() && !settings_.appRole.isEmpty()) {
        preferences_.setAppRole(settings_.appRole);
    }
    domain_ = preferences_.domain();
    appType_ = preferences_.appType();
    appRole_ = preferences_.appRole();
    globals().domain = domain_;
    // A missing domain reaches the client as an empty one.
    sharedHttpClient()->setDomain(domain_.value_or(QString()));
    state_ = State::Loaded;
    update();
}

bool InstallationController::isConfigured() const
{
    // The role is not required, and an empty text counts as missing.
    return domain_ && !domain_->isEmpty() && appType_ && !appType_->isEmpty();
}

void InstallationController::configure(const QString& domain, const QString& appType)
{
    preferences_.setDomain(domain.trimmed());
    preferences_.setAppType(appType.trimmed());
    // Reloading is what carries the new domain to the members, the globals and the HTTP client.
    load();
}
