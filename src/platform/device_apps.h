#pragma once

#include <QString>

// What the settings pages learn of a vendor's program from its executable: the name, the product
// name and the product version the file gives (each empty when it gives none).
struct AppInfo {
    QString name;
    QString productName;
    QString productVersion;

    bool operator==(const AppInfo&) const = default;
};

// The fields of an executable's version information, in the order they are read.
enum class AppInfoType { name, companyName, fileVersion, productName, productVersion };

// Tells whether the scale vendor's and the label program's executables are installed, and which
// release. The file's version resource is read directly (never through a shell or a script built
// from the path); systems whose executables have none (Linux) answer empty texts. Pages find the
// instance the program registers at start, so tests can stand in a workstation of their own.
class DeviceApps {
public:
    virtual ~DeviceApps() = default;

    // Never fails towards its caller: a missing file or one without version information gives
    // three empty texts.
    virtual AppInfo getAppAllInfo(const QString& path) const;
};
