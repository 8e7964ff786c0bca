#pragma once

#include <QString>

// Puts the translation of the key into the app bar of the page on screen.
void setPageTitle(const QString& key);
