#pragma once

#include "MainWindowParts.h"

namespace ui {

// The main window's real parts: the graph control by its ProgID (registered
// before), the IrDA fronts over the
// library, the work runner, the machine's serial devices and the program's
// command line.
MainWindowParts ProgramParts();

} // namespace ui
