/*
 * Builds the base address of each service from the hosts in the installation settings.
 * fromSettings() strips trailing slashes once, so the address methods can add their own separators
 * without doubling them.
 */
#include "constants/api_constants.h"

#include "constants/installation_settings.h"

#include <QUrl>

namespace {

QString withoutTrailingSlash(QString host)
{
    while (host.endsWith(QLatin1Char('/'))) {
        host.chop(1);
    }
    return host;
}

// The domain is one path segment: a "/" or ".." in it must not reach another path.
QString segment(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString api(const QString& host, int version = 1)
{
    return host + QStringLiteral("/api/v%1/").arg(version);
}

} // namespace

ApiConstants ApiConstants::fromSettings(const InstallationSettings& settings)
{
    // The values fill the struct by position, so their order must match the order of its fields.
    return ApiConstants{withoutTrailingSlash(settings.warehouse), withoutTrailingSlash(settings.order),
                        withoutTrailingSlash(settings.auth),      withoutTrailingSlash(settings.crm),
                        withoutTrailingSlash(settings.queue),     withoutTrailingSlash(settings.agent)};
}

QString ApiConstants::warehouseApi(const QString& domain, int version) const
{
    return api(warehouseHost + QLatin1Char('/') + segment(domain), version);
}

QString ApiConstants::orderApi(const QString& domain) const
{
    return api(orderHost + QLatin1Char('/') + segment(domain));
}

QString ApiConstants::authApi() const
{
    return api(authHost);
}

QString ApiConstants::crmApi() const
{
    return api(crmHost);
}

QString ApiConstants::queueApi() const
{
    return api(queueHost);
}

QString ApiConstants::agentApi() const
{
    return api(agentHost);
}
