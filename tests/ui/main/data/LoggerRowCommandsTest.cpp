// The Read, Start and Online buttons of a row, dropped files and the popup menu.
#include "DataViewFixture.h"

namespace main_tests {
namespace {

using LoggerRowCommands = DataViewTest;
using platform::MsgBoxResult::Cancel;
using platform::MsgBoxResult::No;
using platform::MsgBoxResult::Ok;
using platform::MsgBoxResult::Yes;

// Compared letter for letter with the text of the box, so a change of wording has to be made in
// both places.
const QString kStartQuestion = QStringLiteral(
    "Starting the logger will delete all data curently stored in the logger. Ensure to read out the logger data first.");

TEST_F(LoggerRowCommands, AnUnconfirmedKmCheckReadsNothingButRebuildsTheList) {
    const int16_t km = Found(QStringLiteral("000009"), LoggerType::V90);
    // The row is made bare, without filling the list. The type text checked at the end can
    // therefore only come from the rebuild.
    Record(km).WorksRow = Works().CreateValue();
    GiveLegendRows(km);
    emit Works().LoggerReadClick(Record(km).WorksRow);
    // The check is handed the record's index, not its row.
    EXPECT_EQ(kmChecks, std::vector<int16_t>{km});
    EXPECT_TRUE(runs.empty());
    EXPECT_GT(Record(km).LegendRow, 0);
    // The row is taken from the record again, since the rebuild may have given it another one.
    EXPECT_EQ(Works().LoggerType(Record(km).WorksRow), QStringLiteral("KM (32 kB)"));
}

TEST_F(LoggerRowCommands, AConfirmedKmLoggerIsReadThenRestartedAndShowsFinishedReading) {
    kmConfirmed = true;
    const int16_t km = Found(QStringLiteral("000009"), LoggerType::V90);
    Record(km).LoggerName = QStringLiteral("old");
    Window().Fill_lgwLogger();
    std::vector<std::pair<LoggerJob, QString>> seen;
    // Plays the device: called for a run, it notes the job and name it finds and then leaves the
    // record as a finished job would. One click leads to two calls, the read-out and the restart.
    loggerRun = [&](const RunnerRun&) {
        LoggerRecord& r = Record(km);
        seen.emplace_back(r.Job, r.LoggerName);
        // The comma in the other branch ties both assignments to the else. Split into two
        // statements without braces, the rename would also happen after the read-out.
        if (r.Job == LoggerJob::JobReadOut)
            r.State = LoggerState::StateRead;
        else
            r.State = LoggerState::StateRunning, r.LoggerName = QStringLiteral("Truck 7");
        r.Job = LoggerJob::JobNone;
        return LoggerReply{};
    };
    emit Works().LoggerReadClick(Record(km).WorksRow);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::pair(LoggerJob::JobReadOut, QStringLiteral("old")));
    // The name is already empty when the restart begins, so the name shown later must come from
    // the restart.
    EXPECT_EQ(seen[1], std::pair(LoggerJob::JobStart, QString()));
    // The restart left the state at running, yet the record ends as read. Only the name is kept
    // from the second run.
    EXPECT_EQ(Record(km).State, LoggerState::StateRead);
    EXPECT_EQ(Works().LoggerName(Record(km).WorksRow), QStringLiteral("Truck 7"));
    EXPECT_EQ(StatusTip(Record(km).WorksRow), QStringLiteral("000009 - finished reading"));
    EXPECT_FALSE(modGlobal.CancelFlag);
}

TEST_F(LoggerRowCommands, AReadingDeviceHandsItsFilesToFileOpenAndForgetsThem) {
    const int16_t device = Found(QStringLiteral("000024"), LoggerType::V240);
    Window().Fill_lgwLogger();
    // Left over from an earlier cancel, as it were; the run must find it cleared, or it would stop
    // at once.
    modGlobal.CancelFlag = true;
    loggerRun = [&](const RunnerRun&) {
        EXPECT_FALSE(modGlobal.CancelFlag);
        // Several files come back in one string, separated by tabs. They are split into the list
        // that the second run opens.
        Record(device).DataFile = QStringLiteral("/d/a.mv2\t/d/b.mv2");
        Record(device).State = LoggerState::StateRead;
        Record(device).Job = LoggerJob::JobNone;
        return LoggerReply{};
    };
    emit Works().LoggerReadClick(Record(device).WorksRow);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].action, LoggerActionCode::OpenFiles);
    EXPECT_EQ(runs[1].files, (std::vector<QString>{QStringLiteral("/d/a.mv2"), QStringLiteral("/d/b.mv2")}));
    // Emptied after the hand-over, so the next read-out does not open the same files again.
    EXPECT_TRUE(Record(device).DataFile.isEmpty());
}

TEST_F(LoggerRowCommands, AFailedReadOutGetsNoRestartAndNoFiles) {
    const int16_t device = Found(QStringLiteral("000024"), LoggerType::V240);
    Window().Fill_lgwLogger();
    loggerRun = [&](const RunnerRun&) {
        Record(device).DataFile = QStringLiteral("/d/a.mv2");
        // Red marks the failure. A file name is set all the same, to show that the colour decides:
        // neither the opening of files nor a restart follows, and one run remains.
        Record(device).StatusColor = LoggerColor::Red;
        return LoggerReply{};
    };
    emit Works().LoggerReadClick(Record(device).WorksRow);
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_EQ(Works().ValueForeColor(Record(device).WorksRow), static_cast<uint32_t>(LoggerColor::Red));
}

TEST_F(LoggerRowCommands, StartAsksFirstOnlyForALoggerNotReadOut) {
    struct Case {
        LoggerState state;
        // Found and running loggers may still hold data that was not read out, so these two states
        // ask; the other four start at once.
        bool asks;
    } const cases[] = {{LoggerState::StateFound, true},         {LoggerState::StateRead, false},
                       {LoggerState::StateSwitchedOff, false},  {LoggerState::StateNoData, false},
                       {LoggerState::StateNotCalibrated, false}, {LoggerState::StateRunning, true}};
    for (const Case& c : cases) {
        modGlobal.Loggers.clear();
        boxes.Clear();
        started.clear();
        const int16_t i = Found(QStringLiteral("000001"), LoggerType::V41, c.state);
        Record(i).WorksRow = Works().CreateValue();
        // Queued only where a question is due, so that no answer is left over for a later case.
        if (c.asks)
            boxes.Answer(Ok);
        emit Works().LoggerStartClick(Record(i).WorksRow);
        ASSERT_EQ(boxes.Shown().size(), c.asks ? 1u : 0u) << static_cast<int>(c.state);
        if (c.asks) {
            EXPECT_EQ(boxes.Shown()[0].text, kStartQuestion);
            EXPECT_EQ(boxes.Shown()[0].style, platform::MsgBoxStyle::Exclamation | platform::MsgBoxStyle::OkCancel);
        }
        // Whether asked or not, the start gets the record's index once. A case that asks has been
        // answered with OK.
        EXPECT_EQ(started, std::vector<int16_t>{i});
        EXPECT_EQ(startTypes.back(), LoggerType::V41);
        // Each case begins with an enabled window, whatever the start before it left behind.
        Window().setEnabled(true);
        Works().DestroyValue(Record(i).WorksRow);
    }
    boxes.Answer(Cancel);
    const int16_t i = Found(QStringLiteral("000002"), LoggerType::V41);
    Record(i).WorksRow = Works().CreateValue();
    // The loop's last start is still noted here and would hide that Cancel prevents this one.
    started.clear();
    emit Works().LoggerStartClick(Record(i).WorksRow);
    EXPECT_TRUE(started.empty());
}

TEST_F(LoggerRowCommands, TheReadingDevicesDeleteAsksTwiceAndDeletesOnlyAfterYes) {
    const int16_t device = Found(QStringLiteral("000024"), LoggerType::V240);
    Window().Fill_lgwLogger();
    std::vector<LoggerJob> jobs;
    loggerRun = [&](const RunnerRun&) {
        jobs.push_back(Record(device).Job);
        Record(device).Job = LoggerJob::JobNone;
        return LoggerReply{};
    };
    // The first round says OK to the warning but No to the deletion, the second OK and Yes. That
    // makes four boxes and a single job.
    boxes.Answer(Ok);
    boxes.Answer(No);
    emit Works().LoggerStartClick(Record(device).WorksRow);
    EXPECT_TRUE(runs.empty());
    boxes.Answer(Ok);
    boxes.Answer(Yes);
    emit Works().LoggerStartClick(Record(device).WorksRow);
    ASSERT_EQ(boxes.Shown().size(), 4u);
    EXPECT_EQ(boxes.Shown()[1].text, QStringLiteral("Please confirm to delete the data."));
    EXPECT_EQ(boxes.Shown()[1].style, platform::MsgBoxStyle::Exclamation | platform::MsgBoxStyle::YesNo | 256);
    EXPECT_EQ(jobs, std::vector<LoggerJob>{LoggerJob::JobStart});
    // For this device the start button means deleting, so the start dialog used for the other
    // loggers stays closed.
    EXPECT_TRUE(started.empty());

    // Once the data is read out the warning falls away, and one Yes is enough for the second job.
    Record(device).State = LoggerState::StateRead;
    boxes.Clear();
    boxes.Answer(Yes);
    emit Works().LoggerStartClick(Record(device).WorksRow);
    ASSERT_EQ(boxes.Shown().size(), 1u) << "read out: only the delete question";
    EXPECT_EQ(jobs.size(), 2u);
}

TEST_F(LoggerRowCommands, ARowWithoutARecordDoesNothing) {
    // The list has the row, but no record points to it. All three buttons must notice this before
    // they ask or run anything.
    const int16_t row = Works().CreateValue();
    emit Works().LoggerReadClick(row);
    emit Works().LoggerStartClick(row);
    emit Works().LoggerOnLineClick(row);
    EXPECT_TRUE(runs.empty());
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_TRUE(started.empty());
}

TEST_F(LoggerRowCommands, OnlineOpensTheLiveValuesOfTheRowsRecord) {
    std::vector<int16_t> online;
    Window().Dialogs().Online = [&](int16_t index) { online.push_back(index); };
    // Comes first so that the record under test has index 1 but list row 2. Passing the row on in
    // place of the index would be noticed.
    Found(QStringLiteral("000001"), LoggerType::V41);
    const int16_t i = Found(QStringLiteral("000002"), LoggerType::V41);
    Window().Fill_lgwLogger();
    emit Works().LoggerOnLineClick(Record(i).WorksRow);
    EXPECT_EQ(online, std::vector<int16_t>{i});
}

TEST_F(LoggerRowCommands, DroppedFilesOpenInOneRunWithoutAViewChange) {
    Window().FrameEnabled(3);
    emit Works().DragNewFile({QStringLiteral("/a.mv2"), QStringLiteral("/b.mvl"), QStringLiteral("/c.txt")});
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].action, LoggerActionCode::OpenFiles);
    // The text file is passed on with the others; nothing is sorted out at the drop.
    EXPECT_EQ(runs[0].files.size(), 3u);
    EXPECT_EQ(Window().CurrentView(), 3);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(LoggerRowCommands, TheBatchTextItemShowsOnlyForATemperatureEventLogger) {
    const int16_t event = Found(QStringLiteral("000045"), LoggerType::V45);
    const int16_t other = Found(QStringLiteral("000041"), LoggerType::V41);
    Window().Fill_lgwLogger();
    std::vector<int16_t> texts;
    Window().Dialogs().BatchText = [&](int16_t index) { texts.push_back(index); };
    // Chosen in each popup, but it takes effect only where the item is offered, so one record
    // index arrives although three popups open.
    pick = QStringLiteral("mnuCharge");
    emit Works().LoggerValueMouseUp(Record(event).WorksRow, 2, 0, 0, 0);
    emit Works().LoggerValueMouseUp(Record(other).WorksRow, 2, 0, 0, 0);
    emit Works().LoggerValueMouseUp(Works().CreateValue(), 2, 0, 0, 0);
    // Button 1 opens no popup, which is why four releases give three lists. It still moves the
    // clicked row back from the spare row to this record.
    emit Works().LoggerValueMouseUp(Record(other).WorksRow, 1, 0, 0, 0);
    const std::vector<QString> all{QStringLiteral("mnuCharge"), QStringLiteral("mnuDummy_1"), QStringLiteral("mnuDelete")};
    const std::vector<QString> removeOnly{QStringLiteral("mnuDelete")};
    EXPECT_EQ(popups, (std::vector<std::vector<QString>>{all, removeOnly, removeOnly}));
    EXPECT_EQ(texts, std::vector<int16_t>{event});
    EXPECT_EQ(Window().ClickedRow(), Record(other).WorksRow) << "every button stores the row";
}

TEST_F(LoggerRowCommands, RemoveFindsTheRecordByTheRowOfTheShownView) {
    const int16_t a = Found(QStringLiteral("000001"), LoggerType::V41);
    const int16_t b = Found(QStringLiteral("000002"), LoggerType::V41);
    Window().Fill_lgwLogger();
    GraphLegend().CreateValue(); // a's legend row is 2, the list row of b
    GiveLegendRows(a);
    // The test rests on the number 2 meaning a in the graph legend and b in the list, so both are
    // checked before anything is removed.
    ASSERT_EQ(Record(a).LegendRow, 2);
    ASSERT_EQ(Record(b).WorksRow, 2);
    pick = QStringLiteral("mnuDelete");

    boxes.Answer(No);
    // In view 3 the row belongs to the list, so the question is about b. Answered with No, it
    // leaves both records in place.
    Window().FrameEnabled(3);
    emit Works().LoggerValueMouseUp(Record(b).WorksRow, 2, 0, 0, 0);
    EXPECT_EQ(GetLastLoggerIndex(), 1);

    // From the graph view the clicked row is a graph legend row.
    Window().FrameEnabled(1);
    boxes.Answer(Yes);
    // No new click: row 2 is still stored from the list. In the graph view the same number leads
    // to a, and a is the one that goes.
    Find<QAction>(QStringLiteral("mnuDelete")).trigger();
    EXPECT_EQ(boxes.Shown().back().text, QStringLiteral("Do you want to remove the logger from the table?"));
    EXPECT_EQ(boxes.Shown().back().style, platform::MsgBoxStyle::YesNo | platform::MsgBoxStyle::Information);
    EXPECT_EQ(Record(a).Source, RecordSource::SourceFree);
    EXPECT_EQ(Record(b).Source, RecordSource::SourceSearch);
    // The list and both legends lose a's row, while b keeps its own. A removal that looked in the
    // list would have taken b here.
    EXPECT_EQ(Works().RowOrder().size(), 1u);
    EXPECT_EQ(GraphLegend().RowOrder().size(), 1u) << "only the spare row";
    EXPECT_EQ(TableLegend().RowOrder().size(), 0u);
    EXPECT_EQ(Window().ClickedRow(), -1);

    // After a removal no row is clicked: nothing more goes.
    boxes.Answer(Yes);
    Find<QAction>(QStringLiteral("mnuDelete")).trigger();
    EXPECT_EQ(Record(b).Source, RecordSource::SourceSearch);
}

} // namespace
} // namespace main_tests
