/*
 * Opens the modal online view for a record in use and hooks it to the main window. The index range
 * is tested before the record is looked up, and the hook copies the refill callback but refers to
 * the window.
 */
#include "OnlineLauncher.h"

#include "frmOnline.h"

#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "ui/main/frmMain.h"

namespace ui {

void ShowOnlineView(QWidget& owner, int16_t index, const std::function<void()>& fillLoggerList) {
    if (index < 0 || index > GetLastLoggerIndex() ||
        modGlobal.Loggers.at(static_cast<size_t>(index)).Source == RecordSource::SourceFree)
        return;
    frmOnline dialog(index, fillLoggerList, &owner);
    dialog.exec();
}

void InstallOnlineView(frmMain& window, const DialogServices& services) {
    window.Dialogs().Online = [&window, fill = services.FillLoggerList](int16_t index) {
        ShowOnlineView(window, index, fill);
    };
}

} // namespace ui
