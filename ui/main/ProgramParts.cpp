/*
 * Supplies the real makers of the main window's parts. Nothing is created here: each function
 * makes its object when the window calls it.
 */
#include "ProgramParts.h"

#include "GraphMembers.h"
#include "HostedControl.h"

#include "comm/clsSockIrDA.h"
#include "core/CommandLine.h"
#include "platform/SerialDevices.h"
#include "ui/works/frmWorks.h"

namespace ui {

MainWindowParts ProgramParts() {
    // The values are matched to the members of MainWindowParts by position, so their order must
    // follow the declaration there.
    return {
        [](const QString& name, QWidget& parent, const QString& formKey) {
            return std::make_unique<HostedControl>(GraphProgId, name, parent, formKey);
        },
        [] { return std::make_shared<clsSockIrDA>(); },
        [](MainWindowHooks& window, platform::FlexGrid& grid) -> std::unique_ptr<WorkRunner> {
            return std::make_unique<frmWorks>(window, grid);
        },
        [] { return platform::SerialDevices(); },
        CommandLineText,
    };
}

} // namespace ui
