// The logger toolbar's commands and the search count, with the scripted runner.
#include "DataViewFixture.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace main_tests {
namespace {

using LoggerToolbar = DataViewTest;
using platform::MsgBoxResult::Cancel;
using platform::MsgBoxResult::No;
using platform::MsgBoxResult::Ok;
using platform::MsgBoxResult::Yes;

// The buttons are found by a number that starts at 1: search, read all, start all, remove all. Qt
// ignores click() on a disabled button, so the window has to be enabled when this is called.
void ClickLoggerButton(MainWindowTest& test, int index) {
    test.Find<QToolButton>(QStringLiteral("tlbLoggerButtons_%1").arg(index)).click();
}

// The checks run in a fixed order and the first hit ends them: missing adapter, then no positive
// result, then failure. So true/true/true reports the adapter, and false with a failure reports
// that no logger was found, not a transmission error.
TEST_F(LoggerToolbar, SearchShowsAtMostOneMessageInItsOrder) {
    struct Case {
        bool noAdapter;
        // An empty reply (monostate) counts like false: both lead to the message that no logger
        // was found.
        ReplyResult result;
        bool failed;
        const char* message; // nullptr: none
    } const cases[] = {
        {true, false, false, "No IrDA adapter present. An installed IrDA adapter is required to run this software."},
        {true, true, true, "No IrDA adapter present. An installed IrDA adapter is required to run this software."},
        {false, false, true, "Cannot find logger. Please check the connection."},
        {false, std::monostate{}, false, "Cannot find logger. Please check the connection."},
        {false, true, true, "An error has occurred during the data transmission. Please check the connection."},
        {false, true, false, nullptr},
    };
    for (const Case& c : cases) {
        // Each pass expects at most one box, so those of the previous case must be gone first.
        boxes.Clear();
        // The script plays the search's side effect on the global flag as well as its reply. It
        // holds the case by reference, which is fine because it runs during the click in the same
        // pass.
        loggerRun = [&c](const RunnerRun&) {
            modGlobal.NoIrDAAdapter = c.noAdapter;
            return LoggerReply{c.result, c.failed};
        };
        ClickLoggerButton(*this, 1);
        if (!c.message) {
            EXPECT_TRUE(boxes.Shown().empty());
            continue;
        }
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(boxes.Shown()[0].style, platform::MsgBoxStyle::Exclamation);
        EXPECT_EQ(boxes.Shown()[0].title, modGlobal.AppTitle);
    }
}

// The second run leaves NoIrDAAdapter as the first one set it. The expected second text therefore
// shows that an old adapter flag must not decide the message of a serial search.
TEST_F(LoggerToolbar, ASerialSearchAfterAnInfraredOneWithoutAdapterSaysNoLoggerFound) {
    loggerRun = [](const RunnerRun&) {
        if (modGlobal.ComSettings.Type == static_cast<int32_t>(ComType::ComTypeIrDASocket))
            modGlobal.NoIrDAAdapter = true;
        else
            modGlobal.ComSettings.PortOpen = true; // the search opened the port
        return LoggerReply{false, false};
    };
    ClickLoggerButton(*this, 1);
    modGlobal.ComSettings.Type = static_cast<int32_t>(ComType::ComTypeIrAdapterRS232);
    ClickLoggerButton(*this, 1);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_TRUE(boxes.Shown()[0].text.startsWith(QStringLiteral("No IrDA adapter")));
    EXPECT_EQ(boxes.Shown()[1].text, QStringLiteral("Cannot find logger. Please check the connection."));
}

// The port's own message named the device that could not be opened.
TEST_F(LoggerToolbar, ASerialSearchWhosePortCouldNotBeOpenedAddsNoMessage) {
    // The reply is the same as that of the serial search in the test above; the closed port alone
    // makes the difference between one message and none.
    modGlobal.ComSettings.Type = static_cast<int32_t>(ComType::ComTypeIrAdapterRS232);
    loggerRun = [](const RunnerRun&) {
        modGlobal.ComSettings.PortOpen = false;
        return LoggerReply{false, false};
    };
    ClickLoggerButton(*this, 1);
    EXPECT_TRUE(boxes.Shown().empty());
}

// Each of the three searches adds one record, so three rows at the end show that every search was
// followed by a rebuild of the list.
TEST_F(LoggerToolbar, SearchStopsTheDiscoverySendsTheCountAndShowsWhatItFound) {
    loggerRun = [this](const RunnerRun&) {
        Found(QStringLiteral("7A0141"), LoggerType::V41);
        return LoggerReply{true, false};
    };
    // Counts outside the range are sent as 1, so 0 and 11 both give "LgCo1", while 3 goes out
    // unchanged as "LgCo3".
    for (uint8_t count : {0, 11, 3}) {
        modGlobal.SearchCount = count;
        ClickLoggerButton(*this, 1);
    }
    EXPECT_FALSE(Window().TriggerRunning());
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].option, QStringLiteral("LgCo1"));
    EXPECT_EQ(runs[1].option, QStringLiteral("LgCo1"));
    EXPECT_EQ(runs[2].option, QStringLiteral("LgCo3"));
    EXPECT_EQ(runs[0].action, LoggerActionCode::Search);
    EXPECT_EQ(Works().RowOrder().size(), 3u);
    EXPECT_TRUE(Works().AutoUpdate());
}

// Of eight records, just the first two qualify. The others drop out one by one for being switched
// off, from a file, V91, uncalibrated, V90, or without data. V90 is left out here even though its
// own row offers Read.
TEST_F(LoggerToolbar, ReadAllMarksOnlyReadableFoundLoggersAndRenewsTheLegendsOfThoseRead) {
    const int16_t good = Found(QStringLiteral("000001"), LoggerType::V41);
    const int16_t failing = Found(QStringLiteral("000002"), LoggerType::V41, LoggerState::StateRunning);
    Found(QStringLiteral("000003"), LoggerType::V41, LoggerState::StateSwitchedOff);
    FromFile(QStringLiteral("000004"), LoggerType::V41, QStringLiteral("/a.mv2"));
    Found(QStringLiteral("000005"), LoggerType::V91);
    Found(QStringLiteral("000006"), LoggerType::V82, LoggerState::StateNotCalibrated);
    const int16_t km = Found(QStringLiteral("000007"), LoggerType::V90);
    Found(QStringLiteral("000008"), LoggerType::V41, LoggerState::StateNoData);
    Window().Fill_lgwLogger();
    GiveLegendRows(good);
    GiveLegendRows(failing);
    GiveLegendRows(km);
    // The numbers are noted before the run, so that a row removed and made again under another
    // number would be noticed.
    const int16_t failingRows[] = {Record(failing).LegendRow, Record(failing).TableRow};
    // Results of an earlier read. The script wipes them the way a broken-off read does, and the
    // test expects them back afterwards, so they must be remembered before the run starts.
    Record(failing).SampleCount = 12;
    Record(failing).DataFile = QStringLiteral("/earlier.mv2");
    std::vector<int16_t> jobs;
    loggerRun = [&](const RunnerRun&) {
        // The jobs have to be noted before the loop below resets them, because afterwards nothing
        // shows which records were marked.
        for (const LoggerRecord& r : modGlobal.Loggers)
            jobs.push_back(static_cast<int16_t>(r.Job));
        // Old legend rows may be replaced only after the run. If they were removed beforehand, a
        // failed read would have nothing left to show.
        EXPECT_EQ(GraphLegend().RowOrder().size(), 3u) << "the rows stay while the loggers are read";
        for (LoggerRecord& r : modGlobal.Loggers)
            r.Job = LoggerJob::JobNone;
        Record(good).State = LoggerState::StateRead;
        Record(failing).StatusColor = LoggerColor::Red;
        Record(failing).SampleCount = 0; // a read that broke off after the conversion began
        Record(failing).DataFile.clear();
        // The run as a whole reports a failure without a result, yet no message box is expected;
        // the red colour in the failed logger's row carries the news.
        return LoggerReply{std::monostate{}, true};
    };
    ClickLoggerButton(*this, 2);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].action, LoggerActionCode::RunJobs);
    EXPECT_EQ(jobs, (std::vector<int16_t>{1, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_GT(Record(km).LegendRow, 0) << "the km logger keeps its legend rows";
    EXPECT_GT(Record(good).LegendRow, 0) << "read in this run: new legend rows";
    EXPECT_EQ(Record(failing).LegendRow, failingRows[0]) << "a failed read keeps what it showed";
    EXPECT_EQ(Record(failing).TableRow, failingRows[1]);
    EXPECT_EQ(Record(failing).SampleCount, 12);
    EXPECT_EQ(Record(failing).DataFile, QStringLiteral("/earlier.mv2"));
    EXPECT_EQ(Record(failing).StatusColor, LoggerColor::Red);
    // Still three: the new rows of the logger that was read replace its old ones rather than
    // adding to them.
    EXPECT_EQ(GraphLegend().RowOrder().size(), 3u);
    // The remaining five had no legend rows before the run and must not gain any from it.
    for (const LoggerRecord& r : modGlobal.Loggers) {
        if (r.LoggerID != QStringLiteral("000001") && r.LoggerID != QStringLiteral("000002") &&
            r.LoggerID != QStringLiteral("000007")) {
            EXPECT_EQ(r.LegendRow, -1) << r.LoggerID.toStdString();
        }
    }
    EXPECT_EQ(Works().LoggerType(Record(good).WorksRow), QStringLiteral("TEMP 0.1 (32 kB)"));
    EXPECT_EQ(StatusTip(Record(good).WorksRow), QStringLiteral("000001 - finished reading"));
    EXPECT_EQ(Works().ValueForeColor(Record(failing).WorksRow), static_cast<uint32_t>(LoggerColor::Red));
    EXPECT_TRUE(boxes.Shown().empty());
}

// With V90 and V91 alone nothing gets marked, so the runner must not be called at all, not even
// with an empty set of jobs.
TEST_F(LoggerToolbar, ReadAllWithoutAReadableLoggerDoesNothingAndLeavesNoJob) {
    Found(QStringLiteral("000007"), LoggerType::V90);
    Found(QStringLiteral("000005"), LoggerType::V91);
    Window().Fill_lgwLogger();
    ClickLoggerButton(*this, 2);
    EXPECT_TRUE(runs.empty());
    for (const LoggerRecord& r : modGlobal.Loggers)
        EXPECT_EQ(r.Job, LoggerJob::JobNone);
}

// The checks come in the order calibration, type, unread data. The first case has mixed types too
// but shows the calibration message alone. File records and the types V90 and V240 take no part: a
// V50 file beside a V41 logger is no mismatch, and V90 with V240 ends without a message.
TEST_F(LoggerToolbar, StartAllChecksTypesAndStatesBeforeTheDialog) {
    using S = LoggerState;
    struct Logger {
        float version;
        LoggerState state;
        bool file = false;
    };
    struct Case {
        std::vector<Logger> loggers;
        // Queued before the click, because the box asks for its answer while the click is still
        // being handled.
        std::vector<int32_t> answers;
        std::vector<const char*> messages;
        bool opens;
        // The type handed to the start dialog; compared only in cases where it opens.
        float type = 0;
    };
    const char* const kUncalibrated = "There are one or more logger not calibrated!";
    const char* const kMismatch = "Only logger of the same type can be started togethes.";
    const char* const kNotRead = "Not finished reading-out of one or more logger. Starting the logger will delete all "
                                 "data curently stored in logger.";
    const Case cases[] = {
        {{{LoggerType::V41, S::StateFound}, {LoggerType::V82, S::StateNotCalibrated}, {LoggerType::V50, S::StateRead}},
         {},
         {kUncalibrated},
         false},
        {{{LoggerType::V82, S::StateRead}}, {}, {kMismatch}, false},
        {{{LoggerType::V41, S::StateRead}, {LoggerType::V42, S::StateRead}}, {}, {kMismatch}, false},
        {{{LoggerType::V41, S::StateRead}, {LoggerType::V41, S::StateSwitchedOff}, {LoggerType::V41, S::StateNoData}},
         {},
         {},
         true,
         LoggerType::V41},
        {{{LoggerType::V45, S::StateFound}}, {Cancel}, {kNotRead}, false},
        {{{LoggerType::V45, S::StateFound}}, {Ok}, {kNotRead}, true, LoggerType::V45},
        {{{LoggerType::V50, S::StateFile, true}, {LoggerType::V41, S::StateRead}}, {}, {}, true, LoggerType::V41},
        {{{LoggerType::V90, S::StateFound}, {LoggerType::V240, S::StateFound}}, {}, {}, false},
        {{}, {}, {}, false},
    };
    for (const Case& c : cases) {
        modGlobal.Loggers.clear();
        boxes.Clear();
        started.clear();
        startTypes.clear();
        // A case that opens the dialog leaves the window disabled, and the next case's click would
        // then have no effect.
        Window().setEnabled(true);
        for (const Logger& l : c.loggers) {
            const int16_t i = l.file ? FromFile(QStringLiteral("000001"), l.version, QStringLiteral("/f.mv2"))
                                     : Found(QStringLiteral("000002"), l.version, l.state);
            // Every record starts out with a start job, so that the check at the end can tell a
            // cleared job from one that was never set.
            Record(i).Job = LoggerJob::JobStart;
        }
        for (int32_t answer : c.answers)
            boxes.Answer(answer);
        ClickLoggerButton(*this, 3);
        std::vector<QString> shown;
        for (const platform::MessageRequest& box : boxes.Shown())
            shown.push_back(box.text);
        std::vector<QString> expected(c.messages.begin(), c.messages.end());
        // Comparing the whole list catches a missing, an extra and a misplaced message alike.
        EXPECT_EQ(shown, expected) << c.loggers.size();
        // Starting all passes -2, which is no record index, and does so once however many loggers
        // take part.
        EXPECT_EQ(started, c.opens ? std::vector<int16_t>{-2} : std::vector<int16_t>{});
        if (c.opens) {
            EXPECT_EQ(startTypes, std::vector<float>{c.type});
            EXPECT_FALSE(Window().isEnabled());
        }
        // This compares pointers, not texts. It works because the cases store the very constants
        // declared above; a literal written into a case would not be recognised. Jobs are checked
        // after the mismatch message and after a cancelled warning, and for searched records only.
        if (!c.opens && !c.messages.empty() && c.messages[0] != kUncalibrated) {
            for (const LoggerRecord& r : modGlobal.Loggers) {
                if (r.Source == RecordSource::SourceSearch) {
                    EXPECT_EQ(r.Job, LoggerJob::JobNone);
                }
            }
        }
    }
}

// One click for each message, in the order in which they are checked. The third alone offers a
// choice and so needs an answer queued; the first two refuse the start whatever the user does.
TEST_F(LoggerToolbar, StartAllMessagesCarryTheirIconsAndButtons) {
    Found(QStringLiteral("000001"), LoggerType::V82, LoggerState::StateNotCalibrated);
    ClickLoggerButton(*this, 3);
    modGlobal.Loggers.clear();
    Found(QStringLiteral("000001"), LoggerType::V82, LoggerState::StateRead);
    ClickLoggerButton(*this, 3);
    modGlobal.Loggers.clear();
    Found(QStringLiteral("000001"), LoggerType::V41, LoggerState::StateFound);
    boxes.Answer(Cancel);
    ClickLoggerButton(*this, 3);
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(boxes.Shown()[0].style, platform::MsgBoxStyle::Information);
    EXPECT_EQ(boxes.Shown()[1].style, platform::MsgBoxStyle::Exclamation);
    EXPECT_EQ(boxes.Shown()[2].style, platform::MsgBoxStyle::Exclamation | platform::MsgBoxStyle::OkCancel);
}

// With no records there is no question. No leaves both records in place; Yes empties the records
// and all three lists. Redrawing and the cursor must be back to normal afterwards, or the lists
// would stay frozen or the wait cursor would remain.
TEST_F(LoggerToolbar, RemoveAllAsksOnlyWithRecordsAndEmptiesEveryList) {
    ClickLoggerButton(*this, 4);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_TRUE(Works().AutoUpdate());

    const int16_t a = Found(QStringLiteral("000001"), LoggerType::V41);
    const int16_t b = FromFile(QStringLiteral("000002"), LoggerType::V41, QStringLiteral("/b.mv2"));
    Window().Fill_lgwLogger();
    GiveLegendRows(a);
    GiveLegendRows(b);
    boxes.Answer(No);
    ClickLoggerButton(*this, 4);
    EXPECT_EQ(modGlobal.Loggers.size(), 2u);
    boxes.Answer(Yes);
    ClickLoggerButton(*this, 4);
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text, QStringLiteral("Do you want to remove all logger from the table?"));
    EXPECT_EQ(boxes.Shown()[1].style, platform::MsgBoxStyle::YesNo | platform::MsgBoxStyle::Information);
    EXPECT_EQ(GetLastLoggerIndex(), -1);
    EXPECT_TRUE(Works().RowOrder().empty());
    EXPECT_TRUE(GraphLegend().RowOrder().empty());
    EXPECT_TRUE(TableLegend().RowOrder().empty());
    EXPECT_TRUE(Works().AutoUpdate());
    EXPECT_TRUE(GraphLegend().AutoUpdate());
    EXPECT_TRUE(QApplication::overrideCursor() == nullptr);
}

// The cases build on each other, since each starts from the count the one before it left. 7 raises
// 2 to 3, and then 0, 11 and x leave 3 standing. An empty box is allowed while typing: it stays
// empty and the stored count remains 1.
TEST_F(LoggerToolbar, TheCountBoxShowsTheCountItStores) {
    auto& box = Find<QLineEdit>(QStringLiteral("txtLoggerCounter"));
    auto& spin = Find<QScrollBar>(QStringLiteral("vsbLoggerCounter"));
    struct Case {
        const char* typed;
        uint8_t count;
        const char* shown;
    } const cases[] = {
        {"2", 2, "2"}, {"7", 3, "3"}, {"7", 3, "3"}, {"0", 3, "3"}, {"11", 3, "3"}, {"x", 3, "3"}, {"1", 1, "1"},
        {"", 1, ""},
    };
    for (const Case& c : cases) {
        box.setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(modGlobal.SearchCount, c.count) << c.typed;
        EXPECT_EQ(box.text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(spin.value(), c.count) << c.typed;
    }
    box.setFocus();
    Find<QLineEdit>(QStringLiteral("txtLoggerCounter")).clearFocus();
    // Sent straight to the box, so the test does not depend on the window being active. Leaving
    // the empty box must bring back the stored count.
    QEvent out(QEvent::FocusOut);
    QApplication::sendEvent(&box, &out);
    EXPECT_EQ(box.text(), QStringLiteral("1"));
}

TEST_F(LoggerToolbar, TheSpinsUpArrowRaisesTheCount) {
    Window().FrameEnabled(3);
    auto& spin = Find<QScrollBar>(QStringLiteral("vsbLoggerCounter"));
    // Two pixels below the top edge lies the up arrow. An ordinary vertical scroll bar lowers its
    // value there, so the expected step from 1 to 2 shows that this one counts upwards.
    QTest::mouseClick(&spin, Qt::LeftButton, {}, QPoint(spin.width() / 2, 2));
    EXPECT_EQ(spin.value(), 2);
    EXPECT_EQ(modGlobal.SearchCount, 2);
    EXPECT_EQ(Find<QLineEdit>(QStringLiteral("txtLoggerCounter")).text(), QStringLiteral("2"));
    // The arrow at the bottom takes the count back from 2 to 1, in the spin and in the stored
    // setting.
    QTest::mouseClick(&spin, Qt::LeftButton, {}, QPoint(spin.width() / 2, spin.height() - 2));
    EXPECT_EQ(spin.value(), 1);
    EXPECT_EQ(modGlobal.SearchCount, 1);
}

} // namespace
} // namespace main_tests
