/* The installer the demo cloud publishes: a real Windows program, so that the update's download,
   signature check and start can be tried end to end. It installs nothing; it says so. */
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR arguments, int show)
{
    (void)instance;
    (void)previous;
    (void)arguments;
    (void)show;
    MessageBoxW(NULL, L"This is the demo cloud's update. It installs nothing.", L"Zentrova Dashboard update",
                MB_OK | MB_ICONINFORMATION);
    return 0;
}
