/*
 * Creates one start dialog and stores it in the window's launcher; the lambda shares ownership, so
 * the same dialog serves later starts and lives as long as the launcher.
 */
#include "StartDialog.h"

#include "frmStart.h"

#include "ui/main/frmMain.h"

#include <memory>

namespace ui {

void InstallStartDialog(frmMain& window, DialogServices services) {
    auto dialog = std::make_shared<frmStart>(window, std::move(services));
    window.Dialogs().Start = [dialog](QWidget& owner, int16_t position, float version) {
        owner.setEnabled(false);
        dialog->SetLoggerArrayPosition(position);
        dialog->SetLoggerVersion(version);
        dialog->Show();
    };
}

} // namespace ui
