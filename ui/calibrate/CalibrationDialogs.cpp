/*
 * Opens the calibration dialogs for a record after checking that its index is in use, and hooks
 * two of them into the start dialog and the main window. The calibrate and offset dialogs are
 * shown without blocking and free themselves on close, while the km check blocks and hands back a
 * verdict.
 */
#include "CalibrationDialogs.h"

#include "CalibrationWrite.h"
#include "frm90.h"
#include "frmCalibrate.h"
#include "frmOffset.h"

#include "ui/main/frmMain.h"
#include "ui/start/StartEntries.h"

namespace ui {

frmCalibrate* OpenCalibrateDialog(QWidget& owner, int16_t position, float version, const DialogServices& services) {
    if (!RecordInUse(position))
        return nullptr;
    auto* dialog = new frmCalibrate(owner, services);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Position and version are set before show, so the dialog has both when it appears.
    dialog->SetLoggerArrayPosition(position);
    dialog->SetLoggerVersion(version);
    dialog->show();
    return dialog;
}

frmOffset* OpenOffsetDialog(QWidget& owner, int16_t position, const DialogServices& services) {
    if (!RecordInUse(position))
        return nullptr;
    auto* dialog = new frmOffset(owner, services);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->SetLoggerArrayPosition(position);
    dialog->show();
    return dialog;
}

bool ShowKmCheck(int16_t index, const DialogServices& services) {
    if (!RecordInUse(index))
        return false;
    frm90 dialog(index, services);
    dialog.exec();
    return dialog.Success();
}

void InstallCalibrationDialogs(frmMain& window, const DialogServices& services) {
    // Both handlers hold their own copy of services, since they run after this function has
    // returned.
    SetCalibrateDialogHandler([services](QWidget& owner, int16_t position, float version) {
        OpenCalibrateDialog(owner, position, version, services);
    });
    window.Dialogs().KmCheck = [services](int16_t index) { return ShowKmCheck(index, services); };
}

} // namespace ui
