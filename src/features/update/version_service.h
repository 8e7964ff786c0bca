#pragma once

#include <QString>

// The running program's own version, as its executable's version resource gives it (the build's
// version where executables carry none).
class VersionService {
public:
    QString getCurrentVersion() const;
};
