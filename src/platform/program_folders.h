#pragma once

#include <QStringList>

// The system's program-files folders, where vendors' programs are looked for: on 64-bit Windows
// "Program Files" first, then "Program Files (x86)", wherever the system keeps them and in its
// own language. Empty on systems that have none (Linux).
QStringList programFilesFolders();
