/*
 * Opens the free text dialog for a record in use and registers that same opener with the start
 * dialog and the main window. The opener holds its own copy of the services, because it is called
 * after InstallTextDialog has returned.
 */
#include "TextDialog.h"

#include "frmText.h"

#include "ui/calibrate/CalibrationWrite.h"
#include "ui/main/HandlerGuard.h"
#include "ui/main/frmMain.h"
#include "ui/start/StartEntries.h"

namespace ui {

void OpenTextDialog(int16_t index, const DialogServices& services) {
    if (!RecordInUse(index))
        return;
    Guarded(PositionTextHandler, [&] {
        frmText dialog(index, services);
        if (dialog.FieldsLoaded())
            dialog.exec();
    });
}

void InstallTextDialog(frmMain& window, const DialogServices& services) {
    auto open = [services](int16_t index) { OpenTextDialog(index, services); };
    SetTextDialogHandler(open);
    window.Dialogs().BatchText = open;
}

} // namespace ui
