#pragma once

#include "FakeIrDALibrary.h"
#include "RecordingGraph.h"
#include "TestSupport.h"
#include "WidgetApplication.h"

#include "core/GlobalState.h"
#include "platform/Clock.h"
#include "ui/main/frmMain.h"

#include <QVariant>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace main_tests {

// The work runner as the window drives it: what each run was given and what
// the window looked like then; the replies are the test's.
struct RunnerRun {
    int32_t action = 0;
    std::vector<QString> files;
    QString option;
    bool windowVisible = false;
    bool toolbarEnabled = false;
    int16_t view = 0;
};

class MainWindowTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // Makes the window (not yet loaded).
    ui::frmMain& Make();
    // Makes and shows it, which loads it.
    ui::frmMain& Load();
    // The window makes the graph by its ProgID from the graph library, registered by path.
    void UseRealGraph();
    // A graph member's value, by its member id.
    QVariant GraphGet(int32_t memberId) const;
    ui::frmMain& Window() { return *window; }

    template <class T = QWidget> T& Find(const QString& name) const {
        T* found = window->findChild<T*>(name);
        if (!found)
            throw std::runtime_error("no control " + name.toStdString());
        return *found;
    }
    void Click(const QString& buttonName);
    // The functions the IrDA library was called with, in order.
    std::vector<std::string> LibraryCalls() const;
    // A file in the data folder, with the given bytes.
    QString File(const QString& name, const QByteArray& bytes = "x");

    testing_support::ApplicationFirst application;
    testing_support::TempConfigDir config;
    testing_support::RecordingMessageBoxes boxes;
    testing_support::RecordingProcessEnd end;
    platform::VirtualClock clock;
    platform::ScopedClock useClock{clock};
    QTemporaryDir folder;

    std::shared_ptr<FakeIrDALibrary> library = std::make_shared<FakeIrDALibrary>();
    bool realGraph = false;
    std::vector<RecordingGraph::Write> graphLog;
    std::function<void(const QString&)> onGraphWrite;
    std::vector<RunnerRun> runs;
    std::deque<QString> replies; // "True", "False"; "True" when none is queued
    std::function<void()> duringRun;
    // A logger action (3, 4): its effect on the table and its reply; without
    // it the reply is empty.
    std::function<LoggerReply(const RunnerRun&)> loggerRun;
    QString commandLine;
    QStringList devices;
    std::unique_ptr<ui::frmMain> window;
};

} // namespace main_tests
