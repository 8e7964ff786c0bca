/*
 * Reads one registry value and gives none when it cannot be opened or read as text.
 */
#include "platform/win32/win_device_id.h"

#include <windows.h>

namespace win32 {

std::optional<std::wstring> machineGuid()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Cryptography", 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY,
                      &key) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    wchar_t value[128];
    DWORD size = sizeof(value);
    const LSTATUS status = RegGetValueW(key, nullptr, L"MachineGuid", RRF_RT_REG_SZ, nullptr, value, &size);
    RegCloseKey(key);
    // The size is in bytes and counts the terminating zero, so an empty text gives 2 and is
    // refused.
    if (status != ERROR_SUCCESS || size <= sizeof(wchar_t)) {
        return std::nullopt;
    }
    return std::wstring(value);
}

} // namespace win32
