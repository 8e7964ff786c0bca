/*
 * Registers the application-wide services in the service registry. The HTTP client comes first,
 * because registering the preferences already configures it with the token; the controllers are
 * lazy and look up what they depend on when first asked for. Program start calls
 * registerPreferences, then dependencies from the MainApp constructor, and watchConnection once
 * the window is shown.
 */
#include "binding/initial_binding.h"

#include "utils/service_locator.h"
#include "repository/configure_client.h"
#include "features/setup/installation_controller.h"
#include "constants/installation_settings.h"
#include "features/authentication/authentication_controller.h"
#include "features/authentication/fake_authentication_service.h"
#include "features/loading/loading_controller.h"
#include "config/globals.h"
#include "repository/http/http_client.h"
#include "repository/app_pref_storage_service.h"
#include "features/no_connection/connection_service.h"
#include "features/no_connection/no_connection_controller.h"
#include "platform/connectivity_monitor.h"
#include "platform/device_apps.h"

void InitialBinding::transport()
{
    // Both registerPreferences and dependencies call this, so the second call must leave the
    // existing client and its session port alone.
    if (services().find<HttpClient>()) {
        return;
    }
    auto* session = services().put<SessionPort>(std::make_unique<AuthenticationSessionPort>(), /*permanent=*/true);
    // The branches are read from globals() each time the function is called, so a list filled in
    // after this point is still seen.
    TransportPorts ports{loadingController(), session, [] { return globals().filialList; }};
    services().put(std::make_unique<HttpClient>(installationSettings().caCertificates, std::move(ports)),
                   /*permanent=*/true);
}

void InitialBinding::dependencies()
{
    transport();
    services().lazyPut<InstallationController>([] {
        // Runs when the controller is first needed. The preferences must be registered by then;
        // the assertion checks this in debug builds only.
        auto* preferences = services().find<AppPrefStorageService>();
        Q_ASSERT(preferences);
        return std::make_unique<InstallationController>(*preferences, installationSettings());
    });
    services().lazyPut<AuthenticationController>([] {
        auto* preferences = services().find<AppPrefStorageService>();
        Q_ASSERT(preferences);
        // The service goes into the registry first, because the controller is built on a reference
        // to it.
        auto* service = services().put(std::make_unique<FakeAuthenticationService>(*preferences));
        return std::make_unique<AuthenticationController>(*service);
    });
    // The connection service is looked up inside the factory, which is why it may be registered
    // after this line.
    services().lazyPut<NoConnectionController>(
        [] { return std::make_unique<NoConnectionController>(services().find<ConnectionService>()); });
    // A test that drives the connection registers its own service first and keeps it.
    if (!services().find<ConnectionService>()) {
        services().put(std::make_unique<ConnectionService>(loadingController(), new SystemConnectivityMonitor),
                       /*permanent=*/true);
    }
    // The vendors' programs as this workstation has them; tests register a workstation of their own first.
    services().lazyPut<DeviceApps>([] { return std::make_unique<DeviceApps>(); }, /*permanent=*/true);
}

void InitialBinding::watchConnection()
{
    // Without a connection service, or with one that has no monitor, nothing is started.
    if (auto* connection = services().find<ConnectionService>(); connection && connection->monitor()) {
        connection->monitor()->start();
    }
}

AppPrefStorageService* InitialBinding::registerPreferences(std::unique_ptr<AppPrefStorageService> preferences)
{
    // Registering runs onInit, which configures the HTTP client with the stored token and
    // registers the first RestClient.
    transport();
    // Must be set before put: onInit runs inside it and needs the configurator to reach the
    // client.
    AppPrefStorageService::setClientConfigurator([](const std::optional<QString>& token) { configureClient(token); });
    return services().put(std::move(preferences), /*permanent=*/true);
}
