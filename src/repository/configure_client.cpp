/*
 * Carries a change of session into the REST layer: the one HttpClient is kept and reconfigured,
 * then a RestClient is built over it from the current installation settings.
 */
#include "repository/configure_client.h"

#include "utils/service_locator.h"
#include "repository/http/http_client.h"
#include "constants/installation_settings.h"
#include "constants/api_constants.h"
#include "platform/device_id.h"
#include "repository/rest_client.h"

RestClient* configureClient(const std::optional<QString>& token)
{
    HttpClient* client = sharedHttpClient();
    client->configureSession(token, deviceId());
    // The registered one was put as permanent, hence the force.
    services().remove<RestClient>(/*force=*/true);
    return services().put(std::make_unique<RestClient>(client, ApiConstants::fromSettings(installationSettings())),
                          /*permanent=*/true);
}
