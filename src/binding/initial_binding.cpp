#include "binding/initial_binding.h"

#include "binding/service_locator.h"
#include "config/installation_controller.h"
#include "config/installation_settings.h"
#include "repository/app_pref_storage_service.h"

void InitialBinding::dependencies()
{
    services().lazyPut<InstallationController>([] {
        auto* preferences = services().find<AppPrefStorageService>();
        Q_ASSERT(preferences);
        return std::make_unique<InstallationController>(*preferences, installationSettings());
    });
}

AppPrefStorageService* InitialBinding::registerPreferences(std::unique_ptr<AppPrefStorageService> preferences)
{
    return services().put(std::move(preferences), /*permanent=*/true);
}
