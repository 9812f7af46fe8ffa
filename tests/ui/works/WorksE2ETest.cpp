// The work runner end to end against the logger simulator: the search, the
// read-out and Cancel over the IrDA library on the infrared medium and over a
// pseudo-terminal, and the files read opened again.

#include "MeasurementFiles.h"
#include "RecordingWindow.h"
#include "TestSupport.h"
#include "WidgetApplication.h"
#include "tests/comm/FakeIrDALibrary.h"
#include "tests/irda/IrdaFixture.h"

#include "comm/IrDAProgressSeam.h"
#include "comm/clsSockIrDA.h"
#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "core/Mv2Header.h"
#include "core/SerialControl.h"
#include "core/ZoomTable.h"
#include "platform/Clock.h"
#include "platform/widgets/FlexGrid.h"
#include "sim/LoggerSimulator.h"
#include "sim/TemperaturePattern.h"
#include "ui/works/WorksDialog.h"
#include "ui/works/WorksProgress.h"
#include "ui/works/frmWorks.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace {

// The order matters: loggers are added to the simulator in it, and the first test finds a
// simulated logger by it.
const char* const kIds[] = {"7A0141", "7A0241"};

// Real time, faster by Speed for the waits on a line, that dispatches the
// window's events and lets a test watch the runner at every dispatch.
class WatchingClock final : public platform::Clock {
public:
    // speed divides the waits and multiplies the elapsed time, so it must be at least 1.
    explicit WatchingClock(int speed) : speed_(speed) {}
    std::chrono::milliseconds Elapsed() override { return real_.Elapsed() * speed_; }
    QDateTime Now() override { return real_.Now(); }
    void Sleep(std::chrono::milliseconds duration) override {
        // Converted to microseconds before dividing, as 1 ms divided by 5 would be 0 in whole
        // milliseconds. At speed 5 a wait of 100 ms takes 20 ms, and Elapsed still moves on by
        // about 100.
        std::this_thread::sleep_for(std::chrono::microseconds(duration) / speed_);
    }
    void ProcessEvents() override {
        // Events go first, so Watch sees captions and bar as they are after the pass. It is called
        // just while a dialog is loaded and needs no check of its own.
        real_.ProcessEvents();
        if (Watch && frmWorks::Loaded())
            Watch(*frmWorks::Loaded());
    }

    // Empty unless a test sets it. It may refer to locals of the test, so no dialog may be run
    // with it once the test body has ended.
    std::function<void(WorksDialog&)> Watch;

private:
    int speed_;
    platform::SystemClock real_;
};

sim::SimLoggerSetup Logger(const char* id, int32_t samples) {
    sim::TemperaturePattern pattern;
    pattern.Samples = samples;
    return sim::PatternLogger(id, 4.1f, pattern);
}

class WorksE2E : public ::testing::Test {
protected:
    explicit WorksE2E(int speed) : clock(speed) {}

    void SetUp() override {
        // Starts from a fresh state, so nothing a previous test left in the global table or
        // settings is seen. Derived fixtures call this first and set their connection afterwards,
        // or the reset would wipe it.
        modGlobal = GlobalState{};
        modGlobal.AppTitle = QStringLiteral("Morvale");
        modGlobal.LanguageBase = LanguageBases::English;
        modGlobal.TimeFormat = QStringLiteral("HH:nn:ss");
        modGlobal.WaitCount = 10;
        modGlobal.ZoomTable = DefaultZoomTable();
        modGlobal.AppTempPath = temp.path();
        modGlobal.AppMVLPath = data.path();
        InstallWorksProgress();
    }
    void TearDown() override {
        // Drops the progress functions, one of which may be a test's own that refers to a local
        // vector.
        comm::IrDAProgress() = comm::IrDAProgressSeam{};
        modGlobal = GlobalState{};
    }

    // Action and option must be set before ShowModal, which returns when the work is done; replies
    // and table can be read right after it.
    void Run(int32_t action, const QString& option = {}) {
        works.SetLoggerAction(action);
        works.SetLoggerOption(option);
        works.ShowModal();
    }
    // Fits the search and read-out. Opening files answers with a QString, for which this std::get
    // would throw.
    LoggerReply Reply() const { return std::get<LoggerReply>(works.LoggerReply()); }
    void MarkAllForReading() {
        for (LoggerRecord& r : modGlobal.Loggers)
            r.Job = LoggerJob::JobReadOut;
    }
    // Includes hidden files, so a leftover whose name starts with a dot is noticed too.
    QStringList DataFiles() const { return QDir(data.path()).entryList(QDir::Files | QDir::Hidden); }
    // The loggers found, by ID.
    std::vector<QString> FoundIDs() const {
        std::vector<QString> ids;
        for (const LoggerRecord& r : modGlobal.Loggers)
            ids.push_back(r.LoggerID);
        // Sorted, because loggers may be found in either order.
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // Members are built in this order and destroyed in reverse: the application has to exist
    // before any widget, and the clock is in place before works, which uses window and grid.
    testing_support::ApplicationFirst application;
    WatchingClock clock;
    platform::ScopedClock useClock{clock};
    testing_support::RecordingMessageBoxes boxes;
    testing_support::RecordingWindow window;
    platform::FlexGrid grid;
    QTemporaryDir temp;
    QTemporaryDir data;
    frmWorks works{window, grid};
};

class IrDAWorks : public WorksE2E {
protected:
    IrDAWorks() : WorksE2E(1) {}
    void SetUp() override {
        WorksE2E::SetUp();
        modGlobal.ComSettings.Type = static_cast<int32_t>(ComType::ComTypeIrDASocket);
        modGlobal.GlobalSockIrDA = std::make_shared<clsSockIrDA>();
    }
    void Start(uint32_t lineRate, int32_t samples) {
        simulator = std::make_unique<sim::LoggerSimulator>(sim::SimSettings{lineRate, 1, medium.Folder()});
        // Keeps simulated in the order of kIds. The pointers belong to the simulator and are good
        // as long as it lives.
        for (const char* id : kIds)
            simulated.push_back(&simulator->AddInfraredLogger(Logger(id, samples)));
        ASSERT_TRUE(simulator->Start()) << simulator->Error();
    }

    ScopedTimeScale time{0.1};
    ScopedIrMedium medium;
    // Declared after medium, whose folder it works in, so it is destroyed first.
    std::unique_ptr<sim::LoggerSimulator> simulator;
    std::vector<sim::SimLogger*> simulated;
};

TEST_F(IrDAWorks, FindsAndReadsBothLoggersWhileTheLibraryMovesTheBarAndTheFilesOpenAgain) {
    Start(0, 600);
    Run(LoggerActionCode::Search, QStringLiteral("LgCo2"));
    EXPECT_EQ(Reply().Result, ReplyResult(true));
    EXPECT_EQ(FoundIDs(), (std::vector<QString>{"7A0141", "7A0241"}));

    std::vector<int> bar;
    // Keeps the function installed by SetUp and wraps it. The wrapper calls it first, as that is
    // what moves the bar whose value is then recorded.
    const auto move = comm::IrDAProgress().Move;
    comm::IrDAProgress().Move = [&](intptr_t window, int32_t position, int32_t range) {
        move(window, position, range);
        bar.push_back(frmWorks::Loaded()->pgbWorks().value());
    };
    MarkAllForReading();
    Run(LoggerActionCode::RunJobs);
    EXPECT_FALSE(Reply().Failed);
    // Asks for a value strictly between the ends, since 0 and 100 could appear without any
    // progress from the library.
    EXPECT_TRUE(std::any_of(bar.begin(), bar.end(), [](int v) { return v > 0 && v < 100; }));

    std::vector<QString> files;
    for (size_t i = 0; i < 2; ++i) {
        const LoggerRecord& r = modGlobal.Loggers[i];
        SCOPED_TRACE(r.LoggerID.toStdString());
        QFile file(r.DataFile);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The file has its own header before the logger's memory, so that is cut off before
        // comparing.
        const std::string image = file.readAll().toStdString().substr(MeasurementFile::Mv2HeaderLength);
        // The table is in the order of finding, so the simulated logger is chosen by ID and not by
        // index i.
        const sim::SimLogger& logger = *simulated[r.LoggerID == QStringLiteral("7A0141") ? 0 : 1];
        EXPECT_EQ(image, logger.Memory().substr(0, image.size()));
        // Together with the line above: the file is an unbroken copy from the start of memory and
        // reaches past the end of the data, so no sample is missing.
        EXPECT_GT(image.size(), logger.EndOfData());
        files.push_back(r.DataFile);
    }

    // Empties the table, so the IDs checked below can come just from the files.
    ClearLoggers();
    works.SetFileName(files);
    Run(LoggerActionCode::OpenFiles);
    EXPECT_EQ(std::get<QString>(works.LoggerReply()), QStringLiteral("True"));
    EXPECT_EQ(FoundIDs(), (std::vector<QString>{"7A0141", "7A0241"}));
    EXPECT_EQ(std::count_if(window.Calls.begin(), window.Calls.end(),
                            [](const std::string& call) { return call.starts_with("CreateValue"); }),
              2);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(IrDAWorks, CancelDuringTheReadAbortsItWithoutAFile) {
    Start(230400, 30000); // a read long enough to be cancelled
    Run(LoggerActionCode::Search, QStringLiteral("LgCo2"));
    // The index counts from 0, so 1 means that both loggers were found.
    ASSERT_EQ(GetLastLoggerIndex(), 1);
    MarkAllForReading();
    // Waits for the read-out caption and a bar past 20, so Cancel falls in the middle of a
    // transfer and not in the connection before it.
    clock.Watch = [](WorksDialog& dialog) {
        if (dialog.lblText().text().endsWith(QStringLiteral("is being read out, please wait...")) &&
            dialog.pgbWorks().value() > 20 && dialog.cmdCancel().isEnabled())
            dialog.cmdCancel().click();
    };
    Run(LoggerActionCode::RunJobs);
    EXPECT_TRUE(modGlobal.CancelFlag);
    // A cancelled read counts as failed. No partial file may stay, and the logger itself must have
    // been told to abort.
    EXPECT_TRUE(Reply().Failed);
    EXPECT_TRUE(DataFiles().isEmpty());
    EXPECT_TRUE(LastCommandBecomes(*simulated[0], "CmdAbort"));
}

class SerialWorks : public WorksE2E {
protected:
    SerialWorks() : WorksE2E(5) {}
    void SetUp() override {
        WorksE2E::SetUp();
        modGlobal.ComSettings.Type = static_cast<int32_t>(ComType::ComTypeIrAdapterRS232);
        // The fake library is shared with the fixture, so a test can look at the calls made to it.
        modGlobal.GlobalSockIrDA = std::make_shared<clsSockIrDA>(library);
        for (const char* id : kIds)
            simulator.AddLineLogger(Logger(id, 600));
        ASSERT_TRUE(simulator.Start()) << simulator.Error();
        mscComm().SetDevicePath(QString::fromStdString(simulator.LinePath()));
    }
    void TearDown() override {
        // The serial control is shared beyond this fixture, so the port is closed and its path
        // cleared before the next test uses it.
        mscComm().SetPortOpen(false);
        mscComm().SetDevicePath(QString());
        WorksE2E::TearDown();
    }

    std::shared_ptr<FakeIrDALibrary> library = std::make_shared<FakeIrDALibrary>();
    sim::LoggerSimulator simulator;
};

TEST_F(SerialWorks, TheCountOfTheSearchShowsEachLoggerFound) {
    std::vector<QString> captions;
    clock.Watch = [&](WorksDialog& dialog) {
        // Records a caption just when it changes, as event passes come far more often than new
        // texts.
        if (captions.empty() || captions.back() != dialog.lblText().text())
            captions.push_back(dialog.lblText().text());
    };
    Run(LoggerActionCode::Search, QStringLiteral("LgCo2"));
    EXPECT_EQ(FoundIDs(), (std::vector<QString>{"7A0141", "7A0241"}));
    const auto one = std::find(captions.begin(), captions.end(), QStringLiteral("Found loggers: 1"));
    ASSERT_NE(one, captions.end());
    // Searches from the first hit on, so the count of 2 has to come after the count of 1.
    EXPECT_NE(std::find(one, captions.end(), QStringLiteral("Found loggers: 2")), captions.end());
}

TEST_F(SerialWorks, CancelOnlySetsTheFlag) {
    clock.Watch = [](WorksDialog& dialog) {
        // Presses Cancel as soon as the button allows it. Over the serial line this sets the flag
        // and makes no call to the IrDA library; the dialog is gone once the search returns.
        if (dialog.cmdCancel().isEnabled())
            dialog.cmdCancel().click();
    };
    Run(LoggerActionCode::Search, QStringLiteral("LgCo2"));
    EXPECT_TRUE(modGlobal.CancelFlag);
    EXPECT_TRUE(library->Calls.empty());
    EXPECT_EQ(frmWorks::Loaded(), nullptr);
}

} // namespace
