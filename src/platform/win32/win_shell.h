#pragma once

#include "platform/win32/win_authenticode.h"

#include <string>

namespace win32 {

struct InstallerStart {
    bool started = false;
    SignatureCheck signature; // the check the start depended on
    unsigned long error = 0;  // the Win32 error of a start that failed after a valid check
};

// Starts a downloaded installer, with no arguments and without waiting for it, only when its
// Authenticode signature is valid and its signer is exactly `publisher`. The file stays open
// against writing and deleting from the check until the process has started, so the file
// started is the file checked. Through the shell, so an installer that asks for elevation gets
// the system's prompt.
InstallerStart startInstaller(const std::wstring& path, const std::wstring& publisher);

// Opens an http or https address in the user's default browser. Any other scheme (file:, a
// program's own protocol) is refused: the shell would run or open it without asking.
bool openInBrowser(const std::wstring& url);

} // namespace win32
