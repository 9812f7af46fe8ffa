#pragma once

#include "ui/main/DialogServices.h"

namespace ui {

class frmMain;

// Fills the main window's hooks with the open dialog (a fresh one for each
// opening) and the export dialog.
void InstallFileDialogs(frmMain& window, DialogServices services);

} // namespace ui
