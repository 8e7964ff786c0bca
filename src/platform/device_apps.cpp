#include "platform/device_apps.h"

#include "platform/file_version.h"

#include <QDebug>
#include <QFileInfo>

AppInfo DeviceApps::getAppAllInfo(const QString& path) const
{
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        qDebug().noquote() << "File not exists" << path;
        return {};
    }
    const std::optional<FileVersionInfo> info = fileVersionInfo(path);
    if (!info) {
        qDebug().noquote() << "no version information in" << path;
        return {};
    }
    // The file describes itself by its description; the internal name stands in when it has none.
    const QString name = info->fileDescription.isEmpty() ? info->internalName : info->fileDescription;
    return AppInfo{name, info->productName, info->productVersion};
}
