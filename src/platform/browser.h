#pragma once

#include <QUrl>

// Opens an http or https address in the user's default browser; false when the system cannot.
// Any other scheme (file:, a program's own protocol) is refused: the system would open or run it
// without asking.
bool openInBrowser(const QUrl& address);
