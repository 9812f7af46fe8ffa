#pragma once

#include <cstdint>
#include <functional>

class QWidget;

// The dialogs the start dialog opens, one entry point each with an
// installable handler, in the style of the message boxes. Each stays empty
// until its own dialog installs a handler.
namespace ui {

// frmCalibrate, window-modal over its owner, for a logger and its type code.
using CalibrateDialogHandler = std::function<void(QWidget& owner, int16_t position, float version)>;
// frmOffset, window-modal over its owner: the level and dip reference of a logger.
using OffsetDialogHandler = std::function<void(QWidget& owner, int16_t position)>;
// frmText, modal: the batch or delivery text of a logger.
using TextDialogHandler = std::function<void(int16_t index)>;

// Each returns the handler it replaces.
CalibrateDialogHandler SetCalibrateDialogHandler(CalibrateDialogHandler handler);
OffsetDialogHandler SetOffsetDialogHandler(OffsetDialogHandler handler);
TextDialogHandler SetTextDialogHandler(TextDialogHandler handler);

// False when no dialog is installed, so nothing was opened.
bool ShowCalibrateDialog(QWidget& owner, int16_t position, float version);
bool ShowOffsetDialog(QWidget& owner, int16_t position);
void ShowTextDialog(int16_t index);

} // namespace ui
