#pragma once

#include "constants/installation_settings.h"
#include "features/base/base_utils.h"

#include <QString>

#include <optional>

class AppPrefStorageService;

// Which company and business type this workstation serves. On a start where the preferences do
// not name them yet, the installation settings seed them; from then on the preferences hold them.
class InstallationController : public BaseUtils {
    Q_OBJECT
public:
    enum class State { Loading, Loaded };

    InstallationController(AppPrefStorageService& preferences, const InstallationSettings& settings,
                           QObject* parent = nullptr);

    void onInit() override;

    State state() const { return state_; }
    std::optional<QString> appType() const { return appType_; }
    std::optional<QString> appRole() const { return appRole_; }
    std::optional<QString> domain() const { return domain_; }

    // A domain and a business type are known: the program can talk to a company.
    bool isConfigured() const;

    // Stores what the first-run setup asked for, then reloads.
    void configure(const QString& domain, const QString& appType);

private:
    void load();

    AppPrefStorageService& preferences_;
    const InstallationSettings settings_;
    State state_ = State::Loading;
    std::optional<QString> appType_;
    std::optional<QString> appRole_;
    std::optional<QString> domain_;
};
