#pragma once

#include <QString>

class DeviceApps;

// The vendors' executables the device settings look for: the scale vendor's Shtrix Print
// utility and the BarTender label program. The installation settings may name them; otherwise
// they are looked for in the system's program-files folders, wherever those are.
QString shtrixPrintPath();
QString bartenderPath();

// The DeviceApps the program registered at start, else one reading the real files.
const DeviceApps& deviceApps();

// Puts the translation of the key into the app bar of the page on screen.
void setSettingsTitle(const QString& key);
