#include "platform/win32/win_shell.h"

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include <cwctype>

namespace win32 {

namespace {

// The shell may hand work to COM objects; it wants COM set up on the calling thread. A thread
// that already has it (Qt's GUI thread) keeps its own.
class ComForThisCall {
public:
    ComForThisCall() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
    ~ComForThisCall()
    {
        if (SUCCEEDED(result_)) {
            CoUninitialize();
        }
    }
    ComForThisCall(const ComForThisCall&) = delete;
    ComForThisCall& operator=(const ComForThisCall&) = delete;

private:
    HRESULT result_;
};

DWORD shellOpen(const std::wstring& target)
{
    ComForThisCall com;
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // NOASYNC: the start is done when this returns, even if the caller ends right after.
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = target.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&info)) {
        const DWORD error = GetLastError();
        return error == ERROR_SUCCESS ? ERROR_GEN_FAILURE : error;
    }
    return ERROR_SUCCESS;
}

bool startsWithNoCase(const std::wstring& text, const std::wstring& prefix)
{
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::towlower(text[i]) != prefix[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

InstallerStart startInstaller(const std::wstring& path, const std::wstring& publisher)
{
    InstallerStart start;
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        start.error = GetLastError();
        start.signature.status = HRESULT_FROM_WIN32(start.error);
        return start;
    }
    start.signature = verifyAuthenticode(file, path);
    if (start.signature.valid && !publisher.empty() && start.signature.signer == publisher) {
        start.error = shellOpen(path);
        start.started = start.error == ERROR_SUCCESS;
    }
    CloseHandle(file);
    return start;
}

bool openInBrowser(const std::wstring& url)
{
    if (!startsWithNoCase(url, L"https://") && !startsWithNoCase(url, L"http://")) {
        return false;
    }
    for (const wchar_t c : url) {
        // A control character or a blank could end the address early in the shell's hands.
        if (std::iswcntrl(c) || std::iswspace(c)) {
            return false;
        }
    }
    return shellOpen(url) == ERROR_SUCCESS;
}

} // namespace win32
