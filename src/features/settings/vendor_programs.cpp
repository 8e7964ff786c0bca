/*
 * Finds the vendors' programs on disk, and gives the settings code its device lookup and a way to
 * set the title. Both path functions go through programPath(), which prefers the configured path
 * over a search.
 */
#include "features/settings/vendor_programs.h"

#include "constants/installation_settings.h"
#include "features/home/home_controller.h"
#include "platform/device_apps.h"
#include "platform/program_folders.h"
#include "utils/service_locator.h"
#include "utils/translations.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The first program-files folder that holds the file; when none does, where a 32-bit installer
// would have put it (the last folder), so the log names a real place.
QString programPath(const QString& configured, const QString& relative)
{
    // Returned as configured, without looking whether the file exists.
    if (!configured.isEmpty()) {
        return configured;
    }
    const QStringList folders = programFilesFolders();
    for (const QString& folder : folders) {
        const QString candidate = QDir(folder).filePath(relative);
        if (QFileInfo(candidate).isFile()) {
            return QDir::toNativeSeparators(candidate);
        }
    }
    // With folders A and B and the file in neither, the result is the path under B; with no
    // folders at all it is an empty text. A returned path is therefore no proof that the program
    // is installed.
    return folders.isEmpty() ? QString() : QDir::toNativeSeparators(QDir(folders.last()).filePath(relative));
}

} // namespace

QString shtrixPrintPath()
{
    return programPath(installationSettings().scaleProgram,
                       QStringLiteral("\u0428\u0422\u0420\u0418\u0425-\u041C/"
                                      "\u0428\u0422\u0420\u0418\u0425-\u041F\u0420\u0418\u041D\u0422/TestLP.exe"));
}

QString bartenderPath()
{
    return programPath(installationSettings().labelProgram, QStringLiteral("Seagull/BarTender Suite/bartend.exe"));
}

const DeviceApps& deviceApps()
{
    if (const auto* registered = services().find<DeviceApps>()) {
        return *registered;
    }
    // Static, so the returned reference stays valid after the call.
    static const DeviceApps files;
    return files;
}

void setSettingsTitle(const QString& key)
{
    if (auto* home = services().find<HomeController>()) {
        home->setTitle(i18n::tr(key));
    }
}
