#pragma once

#include <QString>

#include <functional>
#include <optional>

// The one entry point for the save dialog. The user interface installs a
// handler that shows a real dialog; tests install one that answers. Without a
// handler no dialog can be shown, which answers like a cancel.
namespace platform {

struct SaveDialogRequest {
    QString title;
    QString folder;   // shown first
    QString fileName; // offered
    QString filter;   // one entry, such as "Text (*.txt)"
};

// The chosen full path, after the dialog asked before replacing an existing
// file; nothing when cancelled. No extension is added to a typed name.
using SaveDialogHandler = std::function<std::optional<QString>(const SaveDialogRequest&)>;

std::optional<QString> ShowSaveDialog(const SaveDialogRequest& request);

// Installs a handler and returns the one it replaces; an empty handler restores the default.
SaveDialogHandler SetSaveDialogHandler(SaveDialogHandler handler);

} // namespace platform
