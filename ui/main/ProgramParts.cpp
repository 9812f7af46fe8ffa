#include "ProgramParts.h"

#include "comm/clsSockIrDA.h"
#include "controls/graph/CVELKVizirOzCtrl.h"
#include "core/CommandLine.h"
#include "platform/SerialDevices.h"
#include "ui/works/frmWorks.h"

namespace ui {

MainWindowParts ProgramParts() {
    return {
        [](QWidget* parent) -> QWidget* { return new CVELKVizirOzCtrl(parent); },
        [] { return std::make_shared<clsSockIrDA>(); },
        [](MainWindowHooks& window, platform::FlexGrid& grid) -> std::unique_ptr<WorkRunner> {
            return std::make_unique<frmWorks>(window, grid);
        },
        [] { return platform::SerialDevices(); },
        CommandLineText,
    };
}

} // namespace ui
