#pragma once

#include "ui/main/DialogServices.h"

#include <cstdint>
#include <functional>

class QWidget;

namespace ui {

class frmMain;

// The online view of the record, modal and centred over the owner; nothing
// when the index names no record in use.
void ShowOnlineView(QWidget& owner, int16_t index, const std::function<void()>& fillLoggerList);

// A row's Online button in the main window opens the online view.
void InstallOnlineView(frmMain& window, const DialogServices& services);

} // namespace ui
