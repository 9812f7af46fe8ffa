#pragma once

#include "ui/main/DialogServices.h"

#include <cstdint>

class QWidget;

namespace ui {

class frmCalibrate;
class frmOffset;
class frmMain;

// Opens a fresh calibration dialog for the record, built for the type code,
// window-modal over the owner; nothing when the index names no record in use.
frmCalibrate* OpenCalibrateDialog(QWidget& owner, int16_t position, float version, const DialogServices& services);

// Opens a fresh level and dip reference for the record, window-modal over the
// owner; nothing when the index names no record in use.
frmOffset* OpenOffsetDialog(QWidget& owner, int16_t position, const DialogServices& services);

// The km check of the record, modal; True when the user confirmed the
// reading. False without a dialog when the index names no record in use.
bool ShowKmCheck(int16_t index, const DialogServices& services);

// The start dialog's Calibrate opens the calibration dialog; the main
// window's Read of a km logger asks the km check first.
void InstallCalibrationDialogs(frmMain& window, const DialogServices& services);

} // namespace ui
