#pragma once

#include "FakeLoggers.h"
#include "RecordingWindow.h"
#include "TestSupport.h"
#include "WidgetApplication.h"

#include "core/GlobalState.h"
#include "platform/Clock.h"
#include "platform/widgets/FlexGrid.h"
#include "ui/works/WorksDialog.h"
#include "ui/works/frmWorks.h"

#include <gtest/gtest.h>

#include <functional>

namespace works_tests {

// The main window for opening files, with a hook into the run: its first call
// comes from inside the action.
class HookedWindow : public testing_support::RecordingWindow {
public:
    void SetAutoUpdate(View view, bool on) override;
    std::function<void()> During;
};

// The process-wide runner over simulated loggers, with English texts, a German
// clock face, recorded message boxes and a virtual clock.
class WorksTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the action in the runner.
    void Run(int32_t action, const QString& option = {});
    // Runs body inside an action (opening no files) while the window is on screen.
    void RunDuring(std::function<void()> body);
    WorksDialog& Dialog() { return *frmWorks::Loaded(); }

    testing_support::ApplicationFirst application;
    platform::VirtualClock clock;
    platform::ScopedClock useClock{clock};
    testing_support::RecordingMessageBoxes boxes;
    HookedWindow window;
    platform::FlexGrid grid;
    int loads = 0;
    clsLogger* logger = nullptr;
    clsFileWork* fileWork = nullptr;
    // The commands the loggers received, over every run.
    std::vector<int32_t> commands;
    frmWorks works{window, grid, [this](MainWindowHooks& hooks) { return Make(hooks); }};

private:
    WorkObjects Make(MainWindowHooks& hooks);
};

} // namespace works_tests
