#pragma once

#include "core/Startup.h"

// The program's main window with the real graph, IrDA fronts, work runner and
// serial devices; the control libraries are registered from the program folder first.
std::unique_ptr<MainWindowSeam> ProgramWindow();
