/*
 * Asks the shell for two known folders and lists the paths it gives, leaving out a folder without
 * a path and a repeated one.
 */
#include "platform/win32/win_folders.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <algorithm>

namespace win32 {

namespace {

std::wstring knownFolder(REFKNOWNFOLDERID id)
{
    PWSTR path = nullptr;
    std::wstring result;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)) && path) {
        result = path;
    }
    // The buffer belongs to the caller even when the call failed, and freeing null does nothing.
    CoTaskMemFree(path);
    return result;
}

} // namespace

std::vector<std::wstring> programFilesFolders()
{
    std::vector<std::wstring> folders;
    // A 32-bit system answers the same folder twice.
    for (const KNOWNFOLDERID* id : {&FOLDERID_ProgramFiles, &FOLDERID_ProgramFilesX86}) {
        std::wstring folder = knownFolder(*id);
        if (!folder.empty() && std::find(folders.begin(), folders.end(), folder) == folders.end()) {
            folders.push_back(std::move(folder));
        }
    }
    return folders;
}

} // namespace win32
