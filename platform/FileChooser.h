#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The one entry point for the dialog that chooses files to open. The user
// interface installs a handler that shows a real dialog; tests install one
// that answers. Without a handler no dialog can be shown, which answers like a cancel.
namespace platform {

class Window;

struct FileChooserRequest {
    Window* owner = nullptr;
    QString title;
    QString folder;       // shown first
    QStringList patterns; // such as "*.mv2"; every file when empty
    bool multiple = false;
};

// The full paths chosen; empty when the user cancelled.
using FileChooserHandler = std::function<QStringList(const FileChooserRequest&)>;

QStringList ShowFileChooser(const FileChooserRequest& request);

// Installs a handler and returns the one it replaces; an empty handler restores the default.
FileChooserHandler SetFileChooserHandler(FileChooserHandler handler);

} // namespace platform
