#pragma once

#include <functional>

class QApplication;

// The whole program, as the operating system starts it: the application object, the installation
// settings, the local state, the window, the event loop. Gives the exit code. started (optional)
// sees the application object before the window opens (the start-up benchmark ends the run there).
int runProgram(int argc, char* argv[], const std::function<void(QApplication&)>& started = {});
