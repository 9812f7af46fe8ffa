// The program morvale.
#include "ProgramHandlers.h"
#include "ProgramWindow.h"

#include "platform/ProcessEnd.h"
#include "ui/works/WorksProgress.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Before the settings load: it can already show a box or the folder dialog.
    ui::InstallProgramHandlers();
    InstallWorksProgress();
    try {
        Main(ProgramWindow);
    } catch (const platform::ProcessEnded& ended) {
        return ended.exitCode;
    }
    if (const std::optional<int> code = ui::RequestedExitCode())
        return *code;
    return QApplication::exec();
}
