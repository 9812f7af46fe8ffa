// The first complete user road: search the loggers in range, read them all,
// see their curves and their table. The simulator runs as the program
// loggersim in a child process; the main window is the program's, offscreen.
#include "ProgramSetting.h"
#include "TestSupport.h"
#include "WidgetApplication.h"
#include "tests/irda/IrdaFixture.h"

#include "controls/loggerlist/KertixServer.h"
#include "controls/loggerlist/LoggerList.h"
#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "core/LoggerTable.h"
#include "core/ZoomTable.h"
#include "data/NumberFormat.h"
#include "platform/Clock.h"
#include "platform/widgets/FlexGrid.h"
#include "sim/TemperaturePattern.h"
#include "ui/main/frmMain.h"
#include "ui/works/WorksProgress.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// What sets one simulated logger apart: its id, its type number and the seconds between two
// samples. StartSimulator turns each entry into a memory image and a pair of command line options.
struct SimulatedLogger {
    const char* id;
    float type;
    uint32_t intervalSeconds;
};
// Weeks of a room's temperature at different intervals, so that each curve
// reaches past the ones drawn after it.
const SimulatedLogger kLoggers[] = {{"7A0141", 4.1f, 900}, {"7A0241", 4.1f, 600}, {"7A0342", 4.2f, 300}};

// Holds both ends of the road: the simulator in a child process and the program's window in this
// one, meeting in the folder of the infrared medium. The test starts the simulator before it opens
// the window.
class UserRoad : public ::testing::Test {
protected:
    void SetUp() override {
        const QDir home(documents.path());
        // The settings only name the Temp and MVL folders; the two mkpath calls below create them
        // inside the temporary home.
        main_tests::SetUpAsTheProgram(documents.path(), home.filePath(QStringLiteral("Temp")),
                                      home.filePath(QStringLiteral("MVL")));
        home.mkpath(QStringLiteral("Temp"));
        home.mkpath(QStringLiteral("MVL"));
        // Must follow SetUpAsTheProgram, which replaces the whole of modGlobal and would wipe an
        // earlier choice.
        modGlobal.ComSettings.Type = static_cast<int32_t>(ComType::ComTypeIrDASocket);
        QDir().mkpath(QStringLiteral(MORVALE_TEST_ARTIFACTS));
    }
    void TearDown() override {
        // The window is closed while the simulator and the global settings still exist, then the
        // child process ends, and the settings are reset last.
        window.reset();
        if (simulator.state() != QProcess::NotRunning) {
            // Asks the child to end and waits for it, so that it is gone before its medium folder
            // and images are deleted.
            simulator.terminate();
            simulator.waitForFinished();
        }
        main_tests::TearDownTheProgram();
    }

    void StartSimulator() {
        // The 8 here and the 8 given to PatternLogger below are the same memory size, so the
        // images fit the memory the simulator is told to use.
        QStringList arguments{QStringLiteral("--medium"), QString::fromStdString(medium.Folder()),
                              QStringLiteral("--memory-kb"), QStringLiteral("8")};
        for (const SimulatedLogger& logger : kLoggers) {
            sim::TemperaturePattern pattern;
            pattern.IntervalSeconds = logger.intervalSeconds;
            const sim::SimLoggerSetup setup = sim::PatternLogger(logger.id, logger.type, pattern, 8);
            const QString image = QDir(images.path()).filePath(QString::fromLatin1(logger.id));
            QFile file(image);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray::fromStdString(setup.Image));
            // Closing writes out the buffered bytes before the child process opens the image.
            file.close();
            // Each logger adds an --ir option of type, id and image path, followed by its own
            // --marker. The marker byte is written as two hexadecimal digits with a leading zero,
            // so 10 becomes 0a.
            arguments << QStringLiteral("--ir")
                      << QStringLiteral("%1:%2:%3")
                             .arg(GeneralText(logger.type), QString::fromLatin1(logger.id), image)
                      << QStringLiteral("--marker")
                      << QStringLiteral("%1").arg(setup.EndMarkerByte, 2, 16, QChar(u'0'));
        }
        simulator.start(QStringLiteral(MORVALE_TEST_LOGGERSIM), arguments);
        QByteArray said;
        // Output can arrive in pieces, so it is gathered until the word appears. Each wait lasts
        // at most ten seconds, and a timeout or an early exit ends the loop and leaves the check
        // below to fail with what was said.
        while (!said.contains("Serving") && simulator.waitForReadyRead(10000))
            said += simulator.readAllStandardOutput();
        ASSERT_TRUE(said.contains("Serving"))
            << said.toStdString() << simulator.readAllStandardError().toStdString();
    }
    // Finds the button by object name; the window must be open and the name must exist, since the
    // result is used directly.
    void Click(const QString& button) { window->findChild<QToolButton*>(button)->click(); }
    void Screenshot(const QString& name) {
        ASSERT_TRUE(window->grab().save(QDir(QStringLiteral(MORVALE_TEST_ARTIFACTS)).filePath(name)));
    }

    testing_support::ApplicationFirst application;
    testing_support::TempConfigDir config;
    testing_support::RecordingMessageBoxes boxes;
    platform::SystemClock systemClock;
    // Declared after systemClock, which it refers to, and therefore destroyed before it.
    platform::ScopedClock useClock{systemClock};
    QTemporaryDir documents;
    QTemporaryDir images;
    ScopedTimeScale time{0.1};
    ScopedIrMedium medium;
    QProcess simulator;
    std::unique_ptr<ui::frmMain> window;
};

TEST_F(UserRoad, SearchReadAllThenTheCurvesAndTheTable) {
    StartSimulator();
    window = main_tests::OpenAsTheProgram();
    window->resize(1100, 760);

    // The logger view: count 3, Search, Read all.
    Click(QStringLiteral("tlbButtons_4"));
    auto* count = window->findChild<QLineEdit*>(QStringLiteral("txtLoggerCounter"));
    // Selecting the old text makes the typed 3 replace it instead of being added to it.
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("3"));
    Click(QStringLiteral("tlbLoggerButtons_1"));
    // Indexes start at 0, so three loggers found means a last index of 2. Reading makes no sense
    // without them, hence the stop on failure.
    ASSERT_EQ(GetLastLoggerIndex(), 2);
    Click(QStringLiteral("tlbLoggerButtons_2"));
    for (const LoggerRecord& r : modGlobal.Loggers) {
        EXPECT_EQ(r.State, LoggerState::StateRead) << r.LoggerID.toStdString();
        EXPECT_GT(r.SampleCount, 0);
    }
    // The boxes are recorded and not shown, so their texts are turned into failures here to make
    // plain why a read went wrong.
    for (const platform::MessageRequest& box : boxes.Shown())
        ADD_FAILURE() << box.text.toStdString();

    // The graph view: a ticked row and a curve of every record's samples.
    Click(QStringLiteral("tlbButtons_6"));
    auto* graphLegend = window->findChild<LoggerList*>(QStringLiteral("lglLogger"));
    for (const LoggerRecord& r : modGlobal.Loggers) {
        SCOPED_TRACE(r.LoggerID.toStdString());
        // A record without a legend row keeps the checks below from meaning anything, so the test
        // stops here.
        ASSERT_GT(r.LegendRow, 0);
        EXPECT_TRUE(graphLegend->LoggerCheck(r.LegendRow));
        const std::pair<int32_t, int32_t> view = main_tests::GraphViewIndexes(*window, r.SetID);
        // The last drawn point is the last at a new pixel inside the chart: at or just before the last sample.
        EXPECT_EQ(view.first, 0);
        EXPECT_LE(view.second, r.SampleCount - 1);
        // Integer arithmetic: 4000 samples give 3999 * 99 / 100 = 3959, so the last drawn index
        // must be at least 3960.
        EXPECT_GT(view.second, (r.SampleCount - 1) * 99 / 100) << "the record's samples across the view";
    }
    // Lets pending events run before the picture is taken.
    QCoreApplication::processEvents();
    const QImage plot = window->findChild<QWidget*>(QStringLiteral("vkgGrafik"))->grab().toImage();
    for (const LoggerRecord& r : modGlobal.Loggers)
        EXPECT_TRUE(main_tests::ShowsColor(plot, r.CurveColor)) << r.LoggerID.toStdString();
    Screenshot(QStringLiteral("graph-view.png"));

    // The table view: the three main boxes give nine columns.
    Click(QStringLiteral("tlbButtons_5"));
    auto* tableLegend = window->findChild<LoggerList*>(QStringLiteral("lgtLogger"));
    // The table takes its columns from the ticked rows of its own legend, so every logger is
    // ticked before the grid is examined.
    for (const LoggerRecord& r : modGlobal.Loggers)
        tableLegend->setLoggerCheck(r.TableRow, true);
    const auto* grid = window->findChild<platform::FlexGrid*>(QStringLiteral("mshLogger"));
    // Three loggers with three columns each. The cell checks below rely on this layout, so a
    // different count ends the test.
    ASSERT_EQ(grid->Cols(), 9);
    EXPECT_EQ(grid->FixedRows(), 2);
    // The loggers have different intervals and may hold different numbers of samples, so the grid
    // is as long as the longest record plus its two fixed rows.
    int32_t longest = 0;
    for (const LoggerRecord& r : modGlobal.Loggers)
        longest = std::max(longest, r.SampleCount);
    EXPECT_EQ(grid->Rows(), 2 + longest);
    for (size_t b = 0; b < modGlobal.Loggers.size(); ++b) {
        const LoggerRecord& r = modGlobal.Loggers[b];
        // The first column of each logger's block: 0, 3 and 6. The date is in this column and the
        // value two to the right.
        const int32_t first = static_cast<int32_t>(b) * 3;
        ASSERT_EQ(grid->ColData(first), static_cast<int32_t>(b));
        const NumberFormat value(r.NumberFormat);
        // Rows 0 and 1 are fixed, so the first sample is in row 2 and the last in row 1 +
        // SampleCount: 100 samples fill rows 2 to 101. The expected text goes through the record's
        // own number format, as the cells hold text and not numbers.
        EXPECT_EQ(grid->TextMatrix(2, first + 2), value(r.Series.Values.front()));
        EXPECT_EQ(grid->TextMatrix(1 + r.SampleCount, first + 2), value(r.Series.Values.back()));
        EXPECT_EQ(grid->TextMatrix(2, first), r.Series.Times.front().Date().toString(modGlobal.DateFormat));
    }
    Screenshot(QStringLiteral("table-view.png"));
    // Checked again at the end to cover the graph and table steps as well as the reading.
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace
