// A test-only program: runs the start-up with a stand-in main window and
// reports on standard output what the window is asked to do, one line each.
// A hand-over of "--exit" ends it the way the user's confirmed exit does.

#include "core/CommandLine.h"
#include "core/ExitProgram.h"
#include "core/Startup.h"

#include "StandInWindow.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

void Report(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

class ProbeWindow : public StandInWindow {
public:
    void Show() override {
        StandInWindow::Show();
        Report(QStringLiteral("shown"));
    }
    void cmdReadData_HandOver(const QString& commandLine) override {
        Report(QStringLiteral("handed-over:") + commandLine);
        if (commandLine == QStringLiteral("--exit"))
            ExitProgram(false);
        OpenHandedOverFile(commandLine,
                           [](const QString& name) { Report(QStringLiteral("opened:") + name); });
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    Main([] { return std::make_unique<ProbeWindow>(); });
    return app.exec();
}
