#pragma once

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

// The one entry point for the print-setup dialog. The user interface installs
// a handler that shows a real dialog; tests install one that answers with a
// PDF printer. Without a handler no dialog can be shown, which answers like a
// cancel. The printer is shared: whoever made it gave it its deleter, so this
// layer needs no print support of its own.
namespace platform {

struct PrintSetupRequest {
    QWidget* owner = nullptr; // none: the dialog has no parent window
};

// The printer chosen, or none when the user cancelled or no printer was available.
using PrintSetupHandler = std::function<std::shared_ptr<QPrinter>(const PrintSetupRequest&)>;

std::shared_ptr<QPrinter> ShowPrintSetup(const PrintSetupRequest& request);

// Installs a handler and returns the one it replaces; an empty handler restores the default.
PrintSetupHandler SetPrintSetupHandler(PrintSetupHandler handler);

} // namespace platform
