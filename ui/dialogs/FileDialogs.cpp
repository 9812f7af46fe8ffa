/*
 * Connects the main window's file hooks to modal dialogs built anew at each call; the hooks hold
 * the window by reference, and a cancelled choice returns nullopt, not an empty list.
 */
#include "FileDialogs.h"

#include "frmExport.h"
#include "frmOpen.h"

#include "ui/main/frmMain.h"

namespace ui {

void InstallFileDialogs(frmMain& window, DialogServices services) {
    window.Neighbours().ChooseFiles = [&window]() -> std::optional<std::vector<QString>> {
        frmOpen dialog(&window);
        dialog.exec();
        if (dialog.Cancel())
            return std::nullopt;
        return dialog.FileName();
    };
    window.Neighbours().ShowExport = [&window, runner = services.Runner] {
        frmExport dialog(*runner, &window);
        dialog.exec();
    };
}

} // namespace ui
