// The stand-in installer: leaves "<its own path>.started" beside itself and ends, so a test can
// tell that it was started.
#include <windows.h>

int wmain()
{
    wchar_t self[MAX_PATH * 2];
    const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH * 2);
    if (length == 0 || length >= MAX_PATH * 2 - 16) {
        return 1;
    }
    lstrcatW(self, L".started");
    const HANDLE mark = CreateFileW(self, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (mark == INVALID_HANDLE_VALUE) {
        return 1;
    }
    CloseHandle(mark);
    return 0;
}
