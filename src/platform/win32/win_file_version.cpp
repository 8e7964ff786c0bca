/*
 * Loads a file's version resource into one memory block and copies the fixed numbers and the texts
 * out of it. The fixed part is checked first, and without it there is no answer at all. Then the
 * string table is chosen once, and each text is looked up in that table by name.
 */
#include "platform/win32/win_file_version.h"

#include <windows.h>

#include <cwchar>
#include <vector>

namespace win32 {

namespace {

// Each DWORD carries two numbers, the upper one first: 0x00010002 and 0x00030004 give 1, 2, 3, 4.
std::array<std::uint16_t, 4> split(DWORD high, DWORD low)
{
    return {HIWORD(high), LOWORD(high), HIWORD(low), LOWORD(low)};
}

std::wstring stringEntry(const std::vector<BYTE>& block, const std::wstring& table, const wchar_t* name)
{
    const std::wstring query = L"\\StringFileInfo\\" + table + L"\\" + name;
    wchar_t* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length) || !value ||
        length == 0) {
        return {};
    }
    // The length counts the terminating zero when there is one; some tools write none.
    std::wstring text(value, length);
    while (!text.empty() && text.back() == L'\0') {
        text.pop_back();
    }
    return text;
}

// The string table to read: the first language the file declares, else the usual
// US English / Unicode one that most tools write without declaring it.
std::wstring stringTable(const std::vector<BYTE>& block)
{
    struct Translation {
        WORD language;
        WORD codePage;
    };
    Translation* translations = nullptr;
    UINT length = 0;
    // The length is in bytes here, while for the texts in stringEntry it counts characters.
    if (VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations), &length) &&
        translations && length >= sizeof(Translation)) {
        // Eight hex digits and the terminating zero: language 0x0409 with code page 0x04b0 gives
        // 040904b0.
        wchar_t name[9];
        std::swprintf(name, 9, L"%04x%04x", translations[0].language, translations[0].codePage);
        return name;
    }
    return L"040904b0";
}

} // namespace

std::wstring versionText(const std::array<std::uint16_t, 4>& version)
{
    return std::to_wstring(version[0]) + L"." + std::to_wstring(version[1]) + L"." + std::to_wstring(version[2]) +
           L"." + std::to_wstring(version[3]);
}

std::optional<FileVersionInfo> fileVersionInfo(const std::wstring& path)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0) {
        return std::nullopt;
    }
    // VerQueryValueW hands out pointers into this block, so it must stay alive and unmoved until
    // the last text has been copied.
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data())) {
        return std::nullopt;
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) || !fixed ||
        length < sizeof(VS_FIXEDFILEINFO) || fixed->dwSignature != 0xFEEF04BD) {
        return std::nullopt;
    }
    FileVersionInfo info;
    info.fixedFileVersion = split(fixed->dwFileVersionMS, fixed->dwFileVersionLS);
    info.fixedProductVersion = split(fixed->dwProductVersionMS, fixed->dwProductVersionLS);
    // From here on nothing fails: an entry that is not found leaves its text empty.
    const std::wstring table = stringTable(block);
    info.companyName = stringEntry(block, table, L"CompanyName");
    info.fileDescription = stringEntry(block, table, L"FileDescription");
    info.fileVersion = stringEntry(block, table, L"FileVersion");
    info.internalName = stringEntry(block, table, L"InternalName");
    info.originalFilename = stringEntry(block, table, L"OriginalFilename");
    info.productName = stringEntry(block, table, L"ProductName");
    info.productVersion = stringEntry(block, table, L"ProductVersion");
    return info;
}

} // namespace win32
