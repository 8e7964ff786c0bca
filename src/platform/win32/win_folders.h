#pragma once

#include <string>
#include <vector>

namespace win32 {

// The system's program-files folders, each once: on 64-bit Windows "Program Files" and
// "Program Files (x86)", wherever the system keeps them and in its own language.
std::vector<std::wstring> programFilesFolders();

} // namespace win32
