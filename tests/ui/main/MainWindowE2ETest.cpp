// The logger view end to end: the main window with its real runner, lists and
// graph against the logger simulator, on the infrared medium through the IrDA
// library and on a pseudo-terminal.
#include "ProgramFixture.h"
#include "ProgramSetting.h"
#include "tests/irda/IrdaFixture.h"

#include "MeasurementFiles.h"
#include "controls/loggerlist/LoggerList.h"
#include "controls/loggerlist/LoggerWorks.h"
#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "platform/Clock.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/PrintSetup.h"
#include "sim/LoggerSimulator.h"
#include "sim/TemperaturePattern.h"
#include "ui/main/data/TableBlocks.h"
#include "ui/main/frmMain.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A logger with a pattern of 300 samples, so that a read has a series to draw and to tabulate.
sim::SimLoggerSetup Logger(const char* id, float type) {
    sim::TemperaturePattern pattern;
    pattern.Samples = 300;
    return sim::PatternLogger(id, type, pattern);
}

class MainWindowE2E : public main_tests::ProgramWindowTest {
protected:
    // As the program makes it, with the list controls registered by the test.
    ui::frmMain& Open() { return OpenWindow(); }
    // The text comes back through the second argument, and the return value of LoggerStatus is not
    // used.
    QString StatusOf(const LoggerRecord& r) {
        QString tip;
        Works().LoggerStatus(r.WorksRow, tip);
        return tip;
    }

    // Declared before useClock, which is built on it, so it is constructed first and destroyed
    // last.
    platform::SystemClock systemClock;
    platform::ScopedClock useClock{systemClock};
};

// Follows three loggers through the whole cycle: search, read all, removal, and reopening of the
// files just written. Each stage uses the records the one before left in modGlobal.Loggers, so the
// order of the clicks matters.
TEST_F(MainWindowE2E, SearchAndReadAllOverInfraredShowTheLoggersAndWriteFilesThatOpen) {
    ScopedTimeScale time{0.1};
    ScopedIrMedium medium;
    // The simulator works in the medium's folder, so the medium has to exist before it and outlive
    // it.
    sim::LoggerSimulator simulator(sim::SimSettings{0, 1, medium.Folder()});
    simulator.AddInfraredLogger(Logger("7A0141", 4.1f));
    simulator.AddInfraredLogger(Logger("7A0241", 4.1f));
    simulator.AddInfraredLogger(Logger("7A0342", 4.2f));
    ASSERT_TRUE(simulator.Start()) << simulator.Error();
    // Chosen before the window opens; the trigger is then expected to be running as soon as it is
    // open.
    modGlobal.ComSettings.Type = static_cast<int32_t>(ComType::ComTypeIrDASocket);

    Open();
    ASSERT_TRUE(window->TriggerRunning());
    // The counter is set to the number of simulated loggers. The last index is zero-based, so
    // three found loggers give 2.
    window->findChild<QLineEdit*>(QStringLiteral("txtLoggerCounter"))->setText(QStringLiteral("3"));
    ClickLogger(1);
    EXPECT_FALSE(window->TriggerRunning());
    ASSERT_EQ(GetLastLoggerIndex(), 2);
    EXPECT_EQ(Works().RowOrder().size(), 3u);
    for (const LoggerRecord& r : modGlobal.Loggers) {
        EXPECT_EQ(StatusOf(r), r.LoggerID + QStringLiteral(" - found"));
        EXPECT_EQ(Works().LoggerType(r.WorksRow), QStringLiteral("TEMP 0.1 (32 kB, Bat 90%)"));
    }

    // Reads all the loggers found. The paths are collected here because the records are removed
    // before the files are opened again.
    ClickLogger(2);
    QStringList files;
    for (const LoggerRecord& r : modGlobal.Loggers) {
        EXPECT_EQ(StatusOf(r), r.LoggerID + QStringLiteral(" - finished reading"));
        EXPECT_TRUE(QFileInfo(r.DataFile).isFile()) << r.DataFile.toStdString();
        files.push_back(r.DataFile);
    }
    // One file per logger and nothing else in the data folder, so a leftover or doubled file would
    // show up as a different count.
    EXPECT_EQ(QDir(data.path()).entryList(QDir::Files).size(), 3);
    // Any message box counts as a failure, and its text is reported so the cause can be read from
    // the test output.
    for (const platform::MessageRequest& box : boxes.Shown())
        ADD_FAILURE() << box.text.toStdString();

    // A file already open is not opened twice: the loggers go first.
    boxes.Answer(platform::MsgBoxResult::Yes);
    // The answer is queued first because the box comes up during this click. An index of -1 means
    // that no logger is left.
    ClickLogger(4);
    ASSERT_EQ(GetLastLoggerIndex(), -1);
    // Drops the confirmation just answered, so the last loop reports only boxes raised while
    // opening the files.
    boxes.Clear();
    // Several paths go in as one string, separated by tabs.
    window->FileOpen(files.join(u'\t'));
    ASSERT_EQ(GetLastLoggerIndex(), 2);
    for (int16_t i = 0; i <= 2; ++i) {
        const LoggerRecord& r = modGlobal.Loggers[static_cast<size_t>(i)];
        EXPECT_EQ(r.Source, RecordSource::SourceFile);
        EXPECT_GT(r.SampleCount, 0);
        EXPECT_TRUE(StatusOf(r).contains(QStringLiteral(" - File: ")));
    }
    for (const platform::MessageRequest& box : boxes.Shown())
        ADD_FAILURE() << box.text.toStdString();
}

// What a read left on screen for one record: its rows, its curve's points in
// the graph's view and its columns in the table.
struct Shown {
    // The defaulted comparison covers every member, so one check tells whether anything on screen
    // or the file name changed.
    int16_t legendRow;
    int16_t tableRow;
    int32_t setId;
    QString dataFile;
    std::pair<int32_t, int32_t> curve;
    std::vector<QString> column;
    bool operator==(const Shown&) const = default;
};

// The column holds the text of every table row, taken two columns to the right of where the
// record's block starts. Without a block it stays empty, which is why the caller first asserts
// that it is not: two empty columns would compare equal.
Shown ShownOf(ui::frmMain& window, const LoggerRecord& r, const platform::FlexGrid& table, int16_t index) {
    Shown shown{r.LegendRow, r.TableRow, r.SetID, r.DataFile, main_tests::GraphViewIndexes(window, r.SetID),
                {}};
    if (const std::optional<int32_t> block = ui::FindBlock(table, index, ui::Channel::Main, 3))
        for (int32_t row = 0; row < table.Rows(); ++row)
            shown.column.push_back(table.TextMatrix(row, *block + 2));
    return shown;
}

// Read all with one logger gone out of range: its row turns red, and its
// legend rows, curve and table columns stay those of the read before; the
// loggers still in range are read again.
TEST_F(MainWindowE2E, AReadAllThatFailsForOneLoggerKeepsWhatItShowedAndReadsTheOthers) {
    // Two simulators share one medium, so stopping one takes its logger out of range while the
    // other keeps answering.
    ScopedTimeScale time{0.1};
    ScopedIrMedium medium;
    sim::LoggerSimulator staying(sim::SimSettings{0, 1, medium.Folder()});
    sim::SimLogger& first = staying.AddInfraredLogger(Logger("7A0141", 4.1f));
    sim::SimLogger& third = staying.AddInfraredLogger(Logger("7A0342", 4.2f));
    sim::LoggerSimulator leaving(sim::SimSettings{0, 1, medium.Folder()});
    leaving.AddInfraredLogger(Logger("7A0241", 4.1f));
    ASSERT_TRUE(staying.Start()) << staying.Error();
    ASSERT_TRUE(leaving.Start()) << leaving.Error();
    modGlobal.ComSettings.Type = static_cast<int32_t>(ComType::ComTypeIrDASocket);

    Open();
    window->findChild<QLineEdit*>(QStringLiteral("txtLoggerCounter"))->setText(QStringLiteral("3"));
    ClickLogger(1);
    ASSERT_EQ(GetLastLoggerIndex(), 2);
    ClickLogger(2);
    // A record's box in the table legend is not ticked by itself, so each is ticked here before
    // its table columns are examined.
    auto* tableLegend = window->findChild<LoggerList*>(QStringLiteral("lgtLogger"));
    for (const LoggerRecord& r : modGlobal.Loggers) {
        ASSERT_EQ(r.State, LoggerState::StateRead) << r.LoggerID.toStdString();
        tableLegend->setLoggerCheck(r.TableRow, true);
    }
    const auto& table = *window->findChild<platform::FlexGrid*>(QStringLiteral("mshLogger"));
    // Looked up by ID, so the test does not depend on the order in which the search found the
    // loggers.
    const int16_t gone = FindLogger(QStringLiteral("7A0241"), 0, 0);
    ASSERT_GE(gone, 0);
    const Shown before = ShownOf(*window, modGlobal.Loggers[static_cast<size_t>(gone)], table, gone);
    // An empty range would make the later comparison pass without a curve, so the curve has to
    // span at least two points first.
    ASSERT_GT(before.curve.second, before.curve.first) << "the curve in the graph's view";
    ASSERT_FALSE(before.column.empty());
    // A copy, because the second read works on the same global record and a reference would
    // compare the series with itself.
    const std::vector<double> series = modGlobal.Loggers[static_cast<size_t>(gone)].Series.Values;

    leaving.Stop();
    ClickLogger(2);
    // Fetched again after the click, so it refers to the record as the second read left it.
    const LoggerRecord& r = modGlobal.Loggers[static_cast<size_t>(gone)];
    EXPECT_EQ(r.StatusColor, LoggerColor::Red);
    EXPECT_EQ(Works().ValueForeColor(r.WorksRow), static_cast<uint32_t>(LoggerColor::Red));
    EXPECT_TRUE(ShownOf(*window, r, table, gone) == before) << "its rows, curve, table columns and file stay";
    EXPECT_EQ(r.Series.Values, series);
    EXPECT_TRUE(window->findChild<LoggerList*>(QStringLiteral("lglLogger"))->LoggerCheck(r.LegendRow));
    EXPECT_TRUE(QFileInfo(r.DataFile).isFile());
    for (const sim::SimLogger* logger : {&first, &third}) {
        SCOPED_TRACE(logger->LoggerID());
        // Each click on read all sends one memory read to a logger in range: one from the first
        // read and one from the second make 2.
        EXPECT_EQ(CountReceived(*logger, "CmdReadMemory"), 2) << "read again";
        const LoggerRecord& read =
            modGlobal
                .Loggers[static_cast<size_t>(FindLogger(QString::fromStdString(logger->LoggerID()), 0, 0))];
        EXPECT_EQ(read.StatusColor, LoggerColor::WindowText);
        EXPECT_EQ(StatusOf(read), read.LoggerID + QStringLiteral(" - finished reading"));
        EXPECT_GT(read.LegendRow, 0);
        EXPECT_GT(read.SetID, 0);
    }
    for (const platform::MessageRequest& box : boxes.Shown())
        ADD_FAILURE() << box.text.toStdString();
}

// The trigger is expected to be idle both before and after the search, unlike on infrared, where
// it runs once the window is open. One logger on the line gives a last index of 0.
TEST_F(MainWindowE2E, SearchOverASerialAdapterFindsTheLinesLoggerWithoutDiscovery) {
    sim::LoggerSimulator simulator;
    simulator.AddLineLogger(Logger("7A0441", 4.1f));
    // A fatal assertion inside a helper ends only the helper, so this wrapper is needed to stop
    // the test as well.
    ASSERT_NO_FATAL_FAILURE(StartOnTheLine(simulator));

    Open();
    EXPECT_FALSE(window->TriggerRunning());
    ClickLogger(1);
    EXPECT_FALSE(window->TriggerRunning());
    ASSERT_EQ(GetLastLoggerIndex(), 0);
    EXPECT_EQ(StatusOf(modGlobal.Loggers[0]), QStringLiteral("7A0441 - found"));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(MainWindowE2E, AnOpenedFileGetsItsListRowItsLegendRowsAndItsCurve) {
    sim::TemperaturePattern pattern;
    pattern.Samples = 200;
    const std::string image = sim::PatternLogger("7A0141", 4.1f, pattern).Image;
    const QString path = QDir(data.path()).filePath(QStringLiteral("7A0141.mv2"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(data_tests::Mv2File(0x41, image)));
    // Closed before the window opens it, so that no bytes are still waiting in the buffer.
    file.close();

    Open();
    // The window gets a size and the graph view before the file is opened, so the plot has room
    // for the curve that is looked for below.
    window->resize(1000, 700);
    window->FrameEnabled(1);
    window->FileOpen(path);
    ASSERT_EQ(GetLastLoggerIndex(), 0);
    const LoggerRecord& r = modGlobal.Loggers[0];
    EXPECT_GT(r.WorksRow, 0);
    auto* graphLegend = window->findChild<LoggerList*>(QStringLiteral("lglLogger"));
    auto* tableLegend = window->findChild<LoggerList*>(QStringLiteral("lgtLogger"));
    ASSERT_GT(r.LegendRow, 0);
    ASSERT_GT(r.TableRow, 0);
    // The two legends start out differently: an opened file is ticked for the graph but not for
    // the table.
    EXPECT_TRUE(graphLegend->LoggerCheck(r.LegendRow));
    EXPECT_FALSE(tableLegend->LoggerCheck(r.TableRow));
    EXPECT_GT(r.SetID, 0);
    // grab() renders the widget into a pixmap, so the curve is checked by its colour in the drawn
    // pixels and not only by its set number.
    const QImage plot = window->findChild<QWidget*>(QStringLiteral("vkgGrafik"))->grab().toImage();
    EXPECT_TRUE(main_tests::ShowsColor(plot, r.CurveColor)) << "the curve in the record's colour";
    EXPECT_TRUE(boxes.Shown().empty());
}

// Prints twice through the same toolbar button, first with the setup cancelled and then into a PDF
// file, whose text is searched for the date.
TEST_F(MainWindowE2E, PrintInTheGraphViewPutsThePrintDateOnThePaper) {
    modGlobal.DateFormat = QStringLiteral("dd.MM.yyyy");
    const QString pdf = QDir(data.path()).filePath(QStringLiteral("printout.pdf"));
    bool cancel = true;
    // The handler captures cancel by reference, so changing the variable switches its answer
    // between the clicks. A null printer stands for a cancelled setup.
    const platform::PrintSetupHandler previous =
        platform::SetPrintSetupHandler([&](const platform::PrintSetupRequest&) {
            if (cancel)
                return std::shared_ptr<QPrinter>();
            auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        });
    Open();
    window->FrameEnabled(1);
    window->findChild<QToolButton*>(QStringLiteral("tlbButtons_9"))->click();
    EXPECT_FALSE(QFileInfo::exists(pdf)) << "cancelled: nothing printed";
    cancel = false;
    window->findChild<QToolButton*>(QStringLiteral("tlbButtons_9"))->click();
    // Restored before the next assertion, which could leave the test while the handler still
    // referred to its local variables.
    platform::SetPrintSetupHandler(previous);
    ASSERT_TRUE(QFileInfo::exists(pdf));
    QProcess text;
    // The "-" makes pdftotext write to standard output, where the test reads it. If the tool
    // cannot be started, waitForFinished returns false and the test fails there.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished());
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("Date of printing: ") +
                                 QDate::currentDate().toString(modGlobal.DateFormat)))
        << printed.toStdString();
}

} // namespace
