/*
 * Checks that an address has a host and an http or https scheme, then passes it fully encoded to
 * xdg-open.
 */
#include "platform/browser.h"

#include "platform/process_launcher.h"

bool openInBrowser(const QUrl& address)
{
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        return false;
    }
    return startDetachedProcess(QStringLiteral("xdg-open"), {address.toString(QUrl::FullyEncoded)});
}
