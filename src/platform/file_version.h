#pragma once

#include <QString>

// The version written into an executable file's version information; the empty text when the
// file carries none. For the running program the build's own version stands in on systems whose
// executables carry no version resource.
QString fileVersion(const QString& path);
QString programVersion();
