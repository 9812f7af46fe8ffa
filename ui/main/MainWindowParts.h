#pragma once

#include "ui/works/WorkRunner.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class MainWindowHooks;
class QWidget;
class clsSockIrDA;
namespace platform {
class FlexGrid;
}

namespace ui {

class HostedControl;

// What the main window is made with: its graph control, its IrDA fronts, its
// work runner and the serial devices of the machine. The program gives the
// real ones; tests give stand-ins.
struct MainWindowParts {
    // vkgGrafik: a control with the graph's member ids and event positions
    // (GraphMembers.h), its settings loaded from its bag under the form's key.
    std::function<std::unique_ptr<HostedControl>(const QString& name, QWidget& parent,
                                                 const QString& formKey)>
        CreateGraph;
    // GlobalSockIrDA and the window's own TriggerSock.
    std::function<std::shared_ptr<clsSockIrDA>()> CreateSockIrDA;
    std::function<std::unique_ptr<WorkRunner>(MainWindowHooks& window, platform::FlexGrid& grid)>
        CreateWorkRunner;
    std::function<QStringList()> SerialDevices;
    // The program's command line as one text.
    std::function<QString()> CommandLineText;
};

// What the window reaches of its neighbours: the data views and the open and
// export dialogs. Each stays empty (does nothing) until its own part fills it.
struct MainWindowNeighbours {
    // frmOpen, modal: the chosen full paths, or nothing when the user cancelled.
    std::function<std::optional<std::vector<QString>>()> ChooseFiles;
    std::function<void()> ShowExport;                      // frmExport, modal
    std::function<void(int16_t currentView)> PrintView;    // the print button
    std::function<void(int16_t index)> LoggerToolbarClick; // tlbLoggerButtons_ButtonClick
};

} // namespace ui
