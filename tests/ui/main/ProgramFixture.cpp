/*
 * Puts each main window test into a known program state and clears it away again. SetUp points the
 * global settings at three temporary folders, and OpenWindow builds and shows the window that the
 * click and lookup helpers then search by object name. Those helpers need OpenWindow first,
 * because the window pointer is null until then.
 */
#include "ProgramFixture.h"

#include "ProgramSetting.h"

#include "controls/loggerlist/LoggerWorks.h"
#include "core/GlobalState.h"
#include "core/SerialControl.h"
#include "sim/LoggerSimulator.h"
#include "ui/main/frmMain.h"

#include <QToolButton>

namespace main_tests {

void ProgramWindowTest::SetUp() {
    SetUpAsTheProgram(program.path(), temp.path(), data.path());
}

void ProgramWindowTest::TearDown() {
    // The window goes first, while the serial line and the global settings it was built on still
    // stand.
    window.reset();
    mscComm().SetPortOpen(false);
    mscComm().SetDevicePath(QString());
    TearDownTheProgram();
}

ui::frmMain& ProgramWindowTest::OpenWindow(const std::function<void(ui::frmMain&)>& prepare) {
    window = OpenAsTheProgram(prepare);
    window->FrameEnabled(3);
    return *window;
}

void ProgramWindowTest::StartOnTheLine(sim::LoggerSimulator& simulator) {
    ASSERT_TRUE(simulator.Start()) << simulator.Error();
    mscComm().SetDevicePath(QString::fromStdString(simulator.LinePath()));
    modGlobal.ComSettings.Type = static_cast<int32_t>(ComType::ComTypeIrAdapterRS232);
}

void ProgramWindowTest::ClickLogger(int button) {
    window->findChild<QToolButton*>(QStringLiteral("tlbLoggerButtons_%1").arg(button))->click();
}

LoggerWorks& ProgramWindowTest::Works() {
    return *window->findChild<LoggerWorks*>(QStringLiteral("lgwLogger"));
}

ui::DialogServices ServicesOf(ui::frmMain& main, const std::function<void()>& filled) {
    // The lambdas hold the window by reference, so the services must not be used after it is gone.
    return {&main.Works(),
            [&main, filled] {
                if (filled)
                    filled();
                main.Fill_lgwLogger();
            },
            [&main](LoggerRecord& r) { main.ReleaseLegends(r); }};
}

} // namespace main_tests
