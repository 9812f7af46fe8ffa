#pragma once

#include "TestSupport.h"
#include "WidgetApplication.h"

#include "ui/main/DialogServices.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class LoggerWorks;

namespace sim {
class LoggerSimulator;
}

namespace ui {
class frmMain;
}

namespace main_tests {

// The program in temporary folders as a first start sets it up, its message
// boxes recorded. The window a test opens goes at the test's end, and so does
// the serial line the simulator was put on.
class ProgramWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The main window as the program makes it, on its list of found loggers;
    // `prepare` installs what the test needs before the window shows.
    ui::frmMain& OpenWindow(const std::function<void(ui::frmMain&)>& prepare = {});
    // The simulator started, its line loggers behind a serial adapter.
    void StartOnTheLine(sim::LoggerSimulator& simulator);
    void ClickLogger(int button);
    void Search() { ClickLogger(1); }
    LoggerWorks& Works();

    testing_support::ApplicationFirst application;
    testing_support::TempConfigDir config;
    testing_support::RecordingMessageBoxes boxes;
    QTemporaryDir program;
    QTemporaryDir temp;
    QTemporaryDir data;
    std::unique_ptr<ui::frmMain> window;
};

// What the program gives the dialogs of its main window; `filled` hears each
// rebuild of the list of found loggers just before it runs.
ui::DialogServices ServicesOf(ui::frmMain& main, const std::function<void()>& filled = {});

} // namespace main_tests
