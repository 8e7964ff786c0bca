#pragma once

#include <optional>
#include <string>

namespace win32 {

// The machine GUID Windows writes at setup (HKLM\SOFTWARE\Microsoft\Cryptography), read from the
// 64-bit registry view so a 32-bit build sees the same value; none when it is absent.
std::optional<std::wstring> machineGuid();

} // namespace win32
