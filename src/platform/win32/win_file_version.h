#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace win32 {

// What an executable's version resource says: the fixed numbers and the texts of its
// StringFileInfo table (the empty text where the table has no such entry).
struct FileVersionInfo {
    std::array<std::uint16_t, 4> fixedFileVersion{};
    std::array<std::uint16_t, 4> fixedProductVersion{};
    std::wstring companyName;
    std::wstring fileDescription;
    std::wstring fileVersion;
    std::wstring internalName;
    std::wstring originalFilename;
    std::wstring productName;
    std::wstring productVersion;
};

// None when the file is missing, cannot be read or carries no version resource.
std::optional<FileVersionInfo> fileVersionInfo(const std::wstring& path);

// "1.2.3.4"
std::wstring versionText(const std::array<std::uint16_t, 4>& version);

} // namespace win32
