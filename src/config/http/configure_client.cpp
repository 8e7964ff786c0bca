/*
 * Gives the shared HTTP client the current token, domain and device id, then registers a new
 * RestClient built on it.
 */
#include "config/http/configure_client.h"

#include "binding/service_locator.h"
#include "config/globals.h"
#include "config/http/http_client.h"
#include "config/installation_settings.h"
#include "constants/api_constants.h"
#include "platform/device_id.h"
#include "repository/rest_client.h"

RestClient* configureClient(const std::optional<QString>& token)
{
    HttpClient* client = sharedHttpClient();
    client->configureSession(token, globals().domain.value_or(QString()), deviceId());
    // The previous client was registered as permanent, so its removal has to be forced.
    services().remove<RestClient>(/*force=*/true);
    return services().put(std::make_unique<RestClient>(client, ApiConstants::fromSettings(installationSettings())),
                          /*permanent=*/true);
}
