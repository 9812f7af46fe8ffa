#pragma once

#include <QString>

#include <functional>

// The one entry point for the folder dialog. The user interface installs a
// handler that shows a real dialog; tests install one that answers. Without a
// handler no dialog can be shown, which answers like a cancel.
namespace platform {

class Window;

struct FolderDialogRequest {
    Window* owner = nullptr;
    QString initialPath; // preselected when not empty
    QString title;
};

// The chosen folder, "" when the user cancelled or chose no file-system folder.
using FolderDialogHandler = std::function<QString(const FolderDialogRequest&)>;

QString ShowFolderDialog(const FolderDialogRequest& request);

// Installs a handler and returns the one it replaces; an empty handler restores the default.
FolderDialogHandler SetFolderDialogHandler(FolderDialogHandler handler);

} // namespace platform
