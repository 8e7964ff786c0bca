#include "binding/initial_binding.h"

#include "binding/service_locator.h"
#include "config/http/configure_client.h"
#include "config/installation_controller.h"
#include "config/installation_settings.h"
#include "features/authentication/authentication_controller.h"
#include "features/authentication/fake_authentication_service.h"
#include "features/loading/loading_controller.h"
#include "repository/app_pref_storage_service.h"

void InitialBinding::dependencies()
{
    services().lazyPut<InstallationController>([] {
        auto* preferences = services().find<AppPrefStorageService>();
        Q_ASSERT(preferences);
        return std::make_unique<InstallationController>(*preferences, installationSettings());
    });
    services().lazyPut<AuthenticationController>([] {
        auto* preferences = services().find<AppPrefStorageService>();
        Q_ASSERT(preferences);
        auto* service = services().put(std::make_unique<FakeAuthenticationService>(*preferences));
        return std::make_unique<AuthenticationController>(*service);
    });
    services().put<SessionPort>(std::make_unique<AuthenticationSessionPort>(), /*permanent=*/true);
    loadingController();
}

AppPrefStorageService* InitialBinding::registerPreferences(std::unique_ptr<AppPrefStorageService> preferences)
{
    // Registering runs onInit, which configures the HTTP client with the stored token and
    // registers the first RestClient.
    AppPrefStorageService::setClientConfigurator([](const std::optional<QString>& token) { configureClient(token); });
    return services().put(std::move(preferences), /*permanent=*/true);
}
