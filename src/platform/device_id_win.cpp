/*
 * Passes on the machine GUID as a QString; none stays none.
 */
#include "platform/device_id.h"

#include "platform/win32/win_device_id.h"

std::optional<QString> deviceId()
{
    const std::optional<std::wstring> guid = win32::machineGuid();
    if (!guid) {
        return std::nullopt;
    }
    return QString::fromStdWString(*guid);
}
