#include "platform/device_id.h"

#include <QSysInfo>

std::optional<QString> deviceId()
{
    // Qt reads HKLM\SOFTWARE\Microsoft\Cryptography\MachineGuid on Windows and
    // /etc/machine-id (or the D-Bus machine id) on Linux.
    const QByteArray id = QSysInfo::machineUniqueId();
    if (id.isEmpty()) {
        return std::nullopt;
    }
    return QString::fromLatin1(id);
}
