#include "platform/browser.h"

#include "platform/win32/win_shell.h"

bool openInBrowser(const QUrl& address)
{
    // Fully encoded: no blank or quote reaches the shell; the layer checks the scheme again.
    return address.isValid() && !address.host().isEmpty() &&
           win32::openInBrowser(address.toString(QUrl::FullyEncoded).toStdWString());
}
