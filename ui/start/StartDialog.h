#pragma once

#include "ui/main/DialogServices.h"

namespace ui {

class frmMain;

// Fills the main window's launcher with the start dialog: the owner is
// disabled, the dialog gets the position, then the type code that builds it,
// and shows modeless over the owner.
void InstallStartDialog(frmMain& window, DialogServices services);

} // namespace ui
