#pragma once

#include "ui/main/DialogServices.h"

#include <cstdint>

namespace ui {

class frmMain;

// The free text dialog of the record, modal; nothing when the index names no
// record in use, or when "Form.txt" gives no fields (its message instead).
void OpenTextDialog(int16_t index, const DialogServices& services);

// The main window's delivery-data menu item and the start dialog's
// delivery-data button open the free text dialog.
void InstallTextDialog(frmMain& window, const DialogServices& services);

} // namespace ui
