/*
 * Drives the works runner and its progress dialog from start to end through the fixture. Most
 * checks sit in a body passed to RunDuring, since the dialog exists only while an action runs;
 * after the call the tests look at what the run left behind, such as the reply, the cancel flag or
 * the recorded message boxes. Events are raised by hand on the logger and file objects, and the
 * assertions read the dialog's widgets. The groups cover captions and layout, dispatch of actions,
 * cancelling, errors, and the clock and progress bar.
 */
#include "WorksFixture.h"

#include "MeasurementFiles.h"
#include "tests/comm/FakeIrDALibrary.h"

#include "comm/CommandTable.h"
#include "comm/IrDAProgressSeam.h"
#include "comm/clsSockIrDA.h"
#include "core/ErrorBox.h"
#include "core/ExitProgram.h"
#include "core/LoggerTable.h"
#include "platform/widgets/FormFont.h"
#include "ui/works/WorkStatusCaptions.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace works_tests {
namespace {

// One event and the text it must leave on the status line. SwitchOff is the start setting in force
// when the event arrives.
struct CaptionCase {
    WorkStatusSource Source;
    int32_t Status;
    bool SwitchOff;
    const char* English; // nullptr: no caption, the line stays
    const char* German;
};

// The same status can read differently by source: 2 and 7 have a caption from the logger but none
// from the file work, and 17 is the other way round. Status 7 also depends on SwitchOff, so it
// appears with both values. A new caption needs a row here in both languages.
const CaptionCase kCaptions[] = {
    {WorkStatusSource::Logger, 0, false, "7A0041 connecting, please wait...",
     "7A0041 Verbindung wird aufgebaut, bitte warten..."},
    {WorkStatusSource::Logger, 14, false, "7A0041 connecting, please wait...",
     "7A0041 Verbindung wird aufgebaut, bitte warten..."},
    {WorkStatusSource::Logger, 2, false, "7A0041, reading status information, please wait...",
     "7A0041, Statusinformationen werden gelesen, bitte warten..."},
    {WorkStatusSource::Logger, 6, false, "7A0041 is being read out, please wait...",
     "7A0041 wird ausgelesen, bitte warten..."},
    {WorkStatusSource::Logger, 7, false, "7A0041 is starting, please wait...", "7A0041 wird gestartet, bitte warten..."},
    {WorkStatusSource::Logger, 7, true, "7A0041, switching off logger, please wait...",
     "7A0041, Logger wird ausgeschaltet, bitte warten..."},
    {WorkStatusSource::Logger, 8, false, "7A0041, setting name, please wait...",
     "7A0041, Name wird gesetzt, bitte warten..."},
    {WorkStatusSource::Logger, 9, true, "7A0041, setting operational modus, please wait...",
     "7A0041, Betriebsmodus wird gesetzt, bitte warten..."},
    {WorkStatusSource::Logger, 10, false, "7A0041 calibrating, please wait...",
     "7A0041 wird kalibriert, bitte warten..."},
    {WorkStatusSource::Logger, 12, false, "7A0041 writing data, please wait...",
     "7A0041 Daten werden geschrieben, bitte warten..."},
    {WorkStatusSource::Logger, 16, false, "7A0041 is converting, please wait...",
     "7A0041 wird konvertiert, bitte warten..."},
    {WorkStatusSource::Logger, 18, false, "7A0041 Writing data file, please wait...",
     "7A0041 Datendatei wird geschrieben, bitte warten..."},
    {WorkStatusSource::Logger, 19, false, "7A0041, checking data, please wait...",
     "7A0041, Daten werden geprüft, bitte warten..."},
    {WorkStatusSource::Logger, 17, false, nullptr, nullptr},
    {WorkStatusSource::Logger, 15, false, nullptr, nullptr},
    {WorkStatusSource::Logger, 20, false, nullptr, nullptr},
    {WorkStatusSource::Logger, -1, false, nullptr, nullptr},
    {WorkStatusSource::FileWork, 16, false, "7A0041 is converting, please wait...",
     "7A0041 wird konvertiert, bitte warten..."},
    {WorkStatusSource::FileWork, 17, false, "7A0041 is loading, please wait...", "7A0041 wird eingelesen, bitte warten..."},
    {WorkStatusSource::FileWork, 18, false, "7A0041 Writing data file, please wait...",
     "7A0041 Datendatei wird geschrieben, bitte warten..."},
    {WorkStatusSource::FileWork, 19, false, "7A0041, checking data, please wait...",
     "7A0041, Daten werden geprüft, bitte warten..."},
    {WorkStatusSource::FileWork, 2, false, nullptr, nullptr},
    {WorkStatusSource::FileWork, 7, false, nullptr, nullptr},
};

// The parameter is the language base, so the whole table runs once per language.
class Captions : public WorksTest, public ::testing::WithParamInterface<int32_t> {};

// The status line shows its whole text in the window's own font, left of the
// elapsed time, and the window stays on the screen.
void ExpectWholeStatusLine(WorksDialog& dialog) {
    // The text is measured in a rectangle as wide as the label and far higher than needed, so
    // wrapped text can grow to its full height and be compared with the label's. Without word wrap
    // the text stays on its line and an overlong caption shows up as too much width.
    const QLabel& line = dialog.lblText();
    const QRect needed = line.fontMetrics().boundingRect(QRect(0, 0, line.width(), 10000),
                                                         line.wordWrap() ? Qt::TextWordWrap : 0, line.text());
    EXPECT_LE(needed.width(), line.width()) << line.text().toStdString();
    EXPECT_LE(needed.height(), line.height()) << line.text().toStdString();
    EXPECT_LT(line.geometry().right(), dialog.lblTime().geometry().left()) << line.text().toStdString();
    EXPECT_LE(dialog.lblTime().geometry().right(), dialog.width());
    EXPECT_LE(dialog.width(), dialog.screen()->availableGeometry().width());
}

// Each event of either source writes its caption (or keeps the line) and moves the bar.
TEST_P(Captions, JoinEachStatusToItsText) {
    // Replaces the English that SetUp chose, and must come before the run so that the dialog is
    // built in the tested language.
    modGlobal.LanguageBase = GetParam();
    const bool english = GetParam() == LanguageBases::English;
    RunDuring([&] {
        // Raised before each event, so the first row sends 2 and the next 3. No two neighbouring
        // rows share a value, and a bar that failed to move would be noticed.
        uint8_t percent = 1;
        for (const CaptionCase& c : kCaptions) {
            // A marker text tells a line that was kept from one that still shows the caption of
            // the row before.
            Dialog().lblText().setText(QStringLiteral("before"));
            modGlobal.StartSettings.SwitchOff = c.SwitchOff;
            // Both sources offer the same event, so the row only picks which object raises it.
            auto& event = c.Source == WorkStatusSource::Logger ? logger->ChangeWorkStatus : fileWork->ChangeWorkStatus;
            event(QStringLiteral("7A0041"), c.Status, ++percent);
            const char* expected = english ? c.English : c.German;
            // The expected texts are UTF-8, which matters for the umlaut in "geprüft". A null text
            // expects the marker to be still there.
            EXPECT_EQ(Dialog().lblText().text(), expected ? QString::fromUtf8(expected) : QStringLiteral("before"))
                << c.Status;
            EXPECT_EQ(Dialog().pgbWorks().value(), percent) << c.Status;
            ExpectWholeStatusLine(Dialog());
        }
        // What the table fill, the export and the search write themselves.
        for (const QString& caption :
             {LoadingCaption(QStringLiteral("7A0041(171226103000).mv2")), ExportingCaption(), SearchCountCaption(12)}) {
            Dialog().lblText().setText(caption);
            ExpectWholeStatusLine(Dialog());
        }
    });
}

INSTANTIATE_TEST_SUITE_P(EnglishAndGerman, Captions, ::testing::Values(LanguageBases::English, LanguageBases::German));

// A file's percents come faster than the screen shows them: the bar holds each
// value at once and, within a frame, paints again to show the latest.
TEST_F(WorksTest, AFilesPercentsReachTheBarAndItPaintsAgainWithinAFrame) {
    // A status that has a caption from the file work, sent over and over as a long conversion
    // would.
    constexpr int32_t kConverting = 16;
    RunDuring([&] {
        QProgressBar& bar = Dialog().pgbWorks();
        for (uint8_t percent = 1; percent <= 60; ++percent) {
            fileWork->ChangeWorkStatus(QStringLiteral("7A0041"), kConverting, percent);
            EXPECT_EQ(bar.value(), percent);
        }
        // qWaitFor keeps the event loop turning for up to 1000 ms, so a timer can switch the bar's
        // updates on again. A plain sleep would deliver no timer event and the check would fail.
        EXPECT_TRUE(QTest::qWaitFor([&] { return bar.updatesEnabled(); }, 1000));
        // After the pause a further percent must still arrive at once, so holding back the
        // painting never holds back the value.
        fileWork->ChangeWorkStatus(QStringLiteral("7A0041"), kConverting, 100);
        EXPECT_EQ(bar.value(), 100);
    });
}

TEST_F(WorksTest, TheSearchCountShowsUntilAStatusReplacesIt) {
    RunDuring([&] {
        // The count arrives through an event of its own and writes only the line; the next status
        // event simply overwrites it.
        logger->ChangeGetLoggerArrayCount(3);
        EXPECT_EQ(Dialog().lblText().text(), QStringLiteral("Found loggers: 3"));
        logger->ChangeWorkStatus(QStringLiteral("7A0041"), 2, 40);
        EXPECT_EQ(Dialog().lblText().text(), QStringLiteral("7A0041, reading status information, please wait..."));
    });
}

TEST_F(WorksTest, TheWindowTakesTheMainWindowsFontAndTheProgramsTitle) {
    RunDuring([&] {
        EXPECT_EQ(Dialog().font(), platform::FormFont());
        // The title comes from AppTitle, which SetUp fills.
        EXPECT_EQ(Dialog().windowTitle(), QStringLiteral("Morvale"));
    });
}

TEST_F(WorksTest, TheWindowLoadsWithItsTextsAndControls) {
    RunDuring([&] {
        EXPECT_EQ(Dialog().lblText().text(), QStringLiteral("Please wait..."));
        EXPECT_EQ(Dialog().cmdCancel().text(), QStringLiteral("C&ancel"));
        EXPECT_EQ(Dialog().lblTime().text(), QStringLiteral("00:00:00"));
        EXPECT_EQ(Dialog().pgbWorks().maximum(), 100);
        EXPECT_TRUE(Dialog().isVisible());
        // The text box is hidden, but it still takes the key events that move the bar in a later
        // test.
        EXPECT_FALSE(Dialog().txtWork().isVisible());
        EXPECT_TRUE(Dialog().tmrTime().isActive());
        // One tick a second, which the elapsed time relies on because it counts ticks.
        EXPECT_EQ(Dialog().tmrTime().interval(), 1000);
        // Layout in twips: the bar and the button below the status line, the window fitted around them.
        // 50 twips are 3 to 4 pixels.
        const QRect text = Dialog().lblText().geometry();
        const QRect bar = Dialog().pgbWorks().geometry();
        const QRect button = Dialog().cmdCancel().geometry();
        EXPECT_EQ(text.topLeft(), QPoint(7, 7));
        // QRect's bottom() is top plus height minus 1, hence the extra 1 here, and right() needs
        // the same correction below. A line from 7 with height 20 has its bottom at 26, so a bar
        // at 30 leaves 30 - 26 - 1 = 3 pixels. The tolerance of 1 absorbs the rounding from twips.
        EXPECT_NEAR(bar.top() - text.bottom() - 1, 3, 1);
        EXPECT_EQ(bar.left(), text.left());
        EXPECT_NEAR(bar.right() + 1, Dialog().width() - text.left(), 1);
        EXPECT_NEAR(button.top() - bar.bottom() - 1, 3, 1);
        EXPECT_NEAR(button.center().x(), Dialog().width() / 2, 1);
        EXPECT_NEAR(Dialog().height() - button.bottom() - 1, 3, 1);
        EXPECT_NEAR(Dialog().lblTime().geometry().right() + 1, Dialog().width() - text.left(), 1);
    });
    // ShowModal has returned by now, and the dialog must be gone with it.
    EXPECT_EQ(frmWorks::Loaded(), nullptr);
}

// ---- dispatch ----

struct Dispatch : WorksTest {
    // The text of opening files; "none" for a logger action's reply.
    QString ReplyText() const {
        // The reply is a variant that holds either the text of opening files or a LoggerReply.
        // Testing the alternative first keeps std::get from throwing.
        const WorksReply reply = works.LoggerReply();
        return std::holds_alternative<QString>(reply) ? std::get<QString>(reply) : QStringLiteral("none");
    }
};

TEST_F(Dispatch, OpeningFilesLeavesTrueOrFalse) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("7A0041(150324103000).mv2"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromStdString(data_tests::Mv2File(0x41, data_tests::Image41({40, 41}))));
    // Closing flushes the buffered bytes, so the run below finds the complete file on disk.
    file.close();

    works.SetFileName({path});
    Run(LoggerActionCode::OpenFiles);
    EXPECT_EQ(ReplyText(), QStringLiteral("True"));
    // The one file that was read became the first logger record, index 0.
    EXPECT_EQ(GetLastLoggerIndex(), 0);

    // A path that doesn't exist ends in the reply "False", not in an exception or a reply left
    // over from the run before.
    works.SetFileName({folder.filePath(QStringLiteral("missing.mv2"))});
    Run(LoggerActionCode::OpenFiles);
    EXPECT_EQ(ReplyText(), QStringLiteral("False"));
}

TEST_F(Dispatch, FillingTheTableReadsTheRecordIndexAndTheAxle) {
    // Four records make index 3 valid, and its name ending in 3 shows in the heading that the
    // right one was taken.
    for (int i = 0; i < 4; ++i)
        AddLogger(QStringLiteral("7A004%1").arg(i));
    LoggerRecord& r = modGlobal.Loggers[3];
    r.LoggerVersion = 5.2f;
    r.ChannelSet = 3;
    // One sample with two values, which makes a grid of three columns.
    r.SampleCount = 1;
    r.Series.Times = {OleDate(45000.5)};
    r.Series.Values = {12.5, 40.0};
    works.SetAxle(2);
    // The option carries the record index as text, while the axle was handed over separately
    // beforehand.
    Run(LoggerActionCode::FillTable, QStringLiteral("3"));
    ASSERT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.ColData(0), 3);
    EXPECT_EQ(grid.ColData(1), -3);
    EXPECT_EQ(grid.TextMatrix(0, 0), QStringLiteral("Logger: 7A0043"));
    // The second value, 40.0, with the decimal comma of the German locale that the fixture pins.
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("40,0000"));
}

TEST_F(Dispatch, TheLoggerActionsRunOnceAndTheirReplyOutlivesFillAndExport) {
    // The failed opening leaves "False" as a known reply, which the fill and the export after it
    // must not touch.
    works.SetFileName({QStringLiteral("/nonexistent/a.mv2")});
    Run(LoggerActionCode::OpenFiles);
    Run(LoggerActionCode::FillTable, QStringLiteral("0"));
    Run(LoggerActionCode::Export);
    EXPECT_EQ(ReplyText(), QStringLiteral("False"));

    // With this type the search goes through the SockIrDA transport, where the fixture's fake
    // loggers write each command into commands.
    modGlobal.ComSettings.Type = static_cast<int32_t>(ComType::ComTypeIrDASocket);
    Run(LoggerActionCode::Search, QStringLiteral("LgCo1"));
    EXPECT_EQ(std::count(commands.begin(), commands.end(), comm::Cmd::Search), 1);
    // Stops the test here if the search left no logger reply, because std::get further down would
    // throw on the other alternative.
    ASSERT_TRUE(std::holds_alternative<LoggerReply>(works.LoggerReply()));
    Run(LoggerActionCode::Export);
    EXPECT_TRUE(std::holds_alternative<LoggerReply>(works.LoggerReply()));

    Run(11); // no such action: the reply is made anew and left empty
    const LoggerReply reply = std::get<LoggerReply>(works.LoggerReply());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(reply.Result));
    EXPECT_FALSE(reply.Failed);
    // One Make for each run: open, fill, export, search, export and the unknown action.
    EXPECT_EQ(loads, 6);
}

TEST_F(WorksTest, ARunAfterACancelledOneStartsWithTheFlagClear) {
    // The flag stays set after the run so that the caller can see the cancel. Clearing it is
    // therefore the job of the next run, before its action starts.
    RunDuring([&] { Dialog().cmdCancel().click(); });
    EXPECT_TRUE(modGlobal.CancelFlag);
    RunDuring([&] {
        EXPECT_FALSE(modGlobal.CancelFlag);
        EXPECT_TRUE(Dialog().cmdCancel().isEnabled());
    });
}

// ---- cancel ----

class CancelTest : public WorksTest {
protected:
    void SetUp() override {
        WorksTest::SetUp();
        // The test and the clsSockIrDA objects share this library, so its call log can still be
        // read after a run.
        library = std::make_shared<FakeIrDALibrary>();
    }
    // Counts the "Cancel" entries in the library's call log. The log grows over runs, so a test
    // with several cases clears it before each one.
    int LibraryCancels() const {
        int count = 0;
        for (const FakeLibraryCall& call : library->Calls)
            count += call.Function == "Cancel";
        return count;
    }
    std::shared_ptr<FakeIrDALibrary> library;
};

TEST_F(CancelTest, TheLibraryIsCancelledOnlyUnderType4WithTheProgramsTransport) {
    struct Case {
        int32_t type;
        bool sockIrDA;
        // Only type 4 together with a transport reaches the library. The second case has the right
        // type but no transport; the last four have the transport but another type.
        int cancels;
    } const cases[] = {{4, true, 1}, {4, false, 0}, {0, true, 0}, {1, true, 0}, {2, true, 0}, {3, true, 0}};
    for (const Case& c : cases) {
        library->Calls.clear();
        modGlobal.ComSettings.Type = c.type;
        // A null transport stands for a program that has not opened one; cancelling must then
        // still set the flag and disable the button.
        modGlobal.GlobalSockIrDA = c.sockIrDA ? std::make_shared<clsSockIrDA>(library) : nullptr;
        RunDuring([&] {
            Dialog().cmdCancel().click();
            EXPECT_TRUE(modGlobal.CancelFlag);
            EXPECT_FALSE(Dialog().cmdCancel().isEnabled());
            // click() does nothing on a disabled button, so the count stays at 1 in the first
            // case.
            Dialog().cmdCancel().click(); // disabled: no second press
        });
        EXPECT_EQ(LibraryCancels(), c.cancels) << c.type;
    }
    // No case shows a message box, including those that never reach the library.
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(CancelTest, ALibraryThatCannotStopLeavesTheWindowWaitingForTheAction) {
    // A failing result from the library. The transport type keeps its GlobalState default, so this
    // test relies on that default being one that cancels through the library.
    library->CancelResult = -1;
    modGlobal.GlobalSockIrDA = std::make_shared<clsSockIrDA>(library);
    RunDuring([&] {
        Dialog().cmdCancel().click();
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_TRUE(boxes.Shown()[0].text.startsWith(QStringLiteral("The current action cannot be aborted")));
        // The refusal changes nothing about the request itself: the flag is set and the button
        // disabled just as after a successful cancel.
        EXPECT_TRUE(modGlobal.CancelFlag);
        EXPECT_FALSE(Dialog().cmdCancel().isEnabled());
        EXPECT_TRUE(Dialog().isVisible());
    });
    // Once the action returns by itself, the window closes as usual.
    EXPECT_EQ(frmWorks::Loaded(), nullptr);
}

TEST_F(WorksTest, EnterEscAndACloseRequestPressCancel) {
    // Three ways to leave the dialog, each of which must end in the same cancel as the button.
    const std::function<void(WorksDialog&)> presses[] = {
        [](WorksDialog& d) { QTest::keyClick(&d, Qt::Key_Return); },
        [](WorksDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
        [](WorksDialog& d) { d.close(); },
    };
    for (const auto& press : presses) {
        RunDuring([&] {
            press(Dialog());
            EXPECT_TRUE(modGlobal.CancelFlag);
            EXPECT_FALSE(Dialog().cmdCancel().isEnabled());
            EXPECT_TRUE(Dialog().isVisible()); // it goes only when the action returns
        });
    }
    // Each press had a run of its own, and none of them started another.
    EXPECT_EQ(loads, 3);
}

// A box of the action hides and activates the window again; the action runs once.
TEST_F(WorksTest, AShowOrActivationDuringTheActionStartsNoSecondRun) {
    RunDuring([&] {
        // Showing a window again sends it fresh show and activation events. They are processed
        // while the action is still running, the moment at which a second start could slip in.
        Dialog().hide();
        Dialog().show();
        Dialog().activateWindow();
        QCoreApplication::processEvents();
    });
    // Opening files switches the graph legend off once per run, so the number of these calls in
    // the window's log is the number of runs.
    int batches = 0;
    for (const std::string& call : window.Calls)
        batches += call == "GraphLegend off";
    EXPECT_EQ(batches, 1);
}

// ---- errors ----

TEST_F(WorksTest, AnErrorEscapingTheActionShowsItsBoxAndTheRunEnds) {
    // The exception starts in the window call, deep inside the action, and the runner turns it
    // into a box. RunDuring returns normally, so the caller sees no exception.
    RunDuring([] { throw std::runtime_error("broken"); });
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].text.startsWith(QStringLiteral("Error position:600\r\nbroken\r\n")));
    EXPECT_EQ(frmWorks::Loaded(), nullptr);
}

TEST_F(WorksTest, AProgramEndDuringTheActionReachesTheCallerAfterTheWindowHasGone) {
    // Must be alive before the run, as it records the exit code and lets the test go on after the
    // program's end.
    testing_support::RecordingProcessEnd end;
    // Unlike an ordinary error, the end of the program is passed on to the caller and shows no
    // box, but the dialog is still taken down first.
    EXPECT_THROW(RunDuring([] { ExitProgramForced(); }), platform::ProcessEnded);
    EXPECT_EQ(end.ExitCode(), 0);
    EXPECT_EQ(frmWorks::Loaded(), nullptr);
    EXPECT_TRUE(boxes.Shown().empty());
}

// ---- time and progress ----

void Tick(WorksDialog& dialog, int times) {
    for (int i = 0; i < times; ++i)
        QMetaObject::invokeMethod(&dialog.tmrTime(), "timeout");
}

TEST_F(WorksTest, TheElapsedTimeCountsTicksAndStartsAgainAfterADay) {
    RunDuring([&] {
        Tick(Dialog(), 3);
        EXPECT_EQ(Dialog().lblTime().text(), QStringLiteral("00:00:03"));
        // 3 + 86397 ticks make 86400, exactly one day, where the clock face is back at zero.
        Tick(Dialog(), 86400 - 3);
        EXPECT_EQ(Dialog().lblTime().text(), QStringLiteral("00:00:00"));
    });
    // A new run counts from zero and not from where the last one stopped.
    RunDuring([&] {
        Tick(Dialog(), 1);
        EXPECT_EQ(Dialog().lblTime().text(), QStringLiteral("00:00:01"));
    });
}

TEST_F(WorksTest, KeyDownMovesTheBarByTheBlocksOfTheUsedMemory) {
    AddLogger(QStringLiteral("7A0041"));
    AddLogger(QStringLiteral("7A0042"));
    // Half a block is 4, so a block is 8 and 800 makes 100 blocks. That lets the key codes below
    // read directly as percents.
    modGlobal.Loggers[0].MemoryUsed = 800;
    modGlobal.Loggers[1].MemoryUsed = 4; // half a block: rounds to none
    // Sends a key press whose code is the number of blocks done. sendEvent delivers it before
    // returning, so the bar's value is already the new one.
    const auto key = [this](int code) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QCoreApplication::sendEvent(&Dialog().txtWork(), &press);
        return Dialog().pgbWorks().value();
    };
    works.SetLoggerArrayPosition(0);
    RunDuring([&] {
        EXPECT_EQ(key(50), 50);
        EXPECT_EQ(key(30), 30);
        // 500 of 100 blocks would be 500 percent; the bar stops at its maximum.
        EXPECT_EQ(key(500), 100);
    });
    // Position 1 is the record without a whole block, which would mean dividing by zero. Positions
    // -1 and 2 lie outside the two records. In all three cases the bar keeps the 7 set beforehand.
    for (int16_t position : {int16_t(1), int16_t(-1), int16_t(2)}) {
        works.SetLoggerArrayPosition(position);
        RunDuring([&] {
            Dialog().pgbWorks().setValue(7);
            EXPECT_EQ(key(50), 7) << position;
        });
    }
}

TEST_F(WorksTest, TheLibraryMovesTheBarThroughItsHandleWhileTheRunnerIsLoaded) {
    // A handle of 0 means that no runner is loaded, before the first run as well as after it.
    EXPECT_EQ(comm::IrDAProgressWindow(), 0);
    intptr_t earlier = 0;
    RunDuring([&] {
        const intptr_t handle = comm::IrDAProgressWindow();
        ASSERT_NE(handle, 0);
        EXPECT_EQ(handle, Dialog().ProgressHandle());
        comm::IrDAProgress().Move(handle, 120, 240);
        // 120 of 240 is 50 percent. The next call, 300 of 240, would be 125 and is held at 100.
        EXPECT_EQ(Dialog().pgbWorks().value(), 50);
        comm::IrDAProgress().Move(handle, 300, 240);
        EXPECT_EQ(Dialog().pgbWorks().value(), 100);
        // Kept past the end of the run to try it on the next dialog, which must have a handle of
        // its own.
        earlier = handle;
    });
    EXPECT_EQ(comm::IrDAProgressWindow(), 0);
    RunDuring([&] {
        comm::IrDAProgress().Move(earlier, 120, 240); // a handle of an earlier run names nothing
        EXPECT_EQ(Dialog().pgbWorks().value(), 0);
    });
}

} // namespace
} // namespace works_tests
