/*
 * Hands an address, parsed strictly so malformed ones are not repaired, to the browser.
 */
#include "features/about/support_link.h"

#include "platform/browser.h"

#include <QUrl>

std::optional<QString> launchURL(const QString& address)
{
    if (openInBrowser(QUrl(address, QUrl::StrictMode))) {
        return std::nullopt;
    }
    return QStringLiteral("Could not launch ") + address;
}
