/*
 * Checks how an action works through the pending jobs of the logger table and what it leaves in
 * the records. A test puts records with a job and a type into the table, calls Act, and reads back
 * colour, state and job together with the reply. The work itself is done by routines looked up in
 * LoggerRoutines, which the tests replace with small lambdas. An unreachable logger marks only its
 * record, a missing or failing routine also sets the reply's failure flag, and a thrown error ends
 * the run for the records after it.
 */
#include "LoggerFixture.h"

#include "comm/CommandTable.h"
#include "core/ErrorBox.h"
#include "core/LoggerTable.h"
#include "core/LoggerTypes.h"

namespace {

// Used for table records only; no simulated logger is added under this ID, so connecting to it
// fails. The other ID gets its logger in Use.
const QString kUnreachable = QStringLiteral("7A0010");
const QString kReachable = QStringLiteral("7A0011");

struct ActionLogger : LoggerFixture {
    LoggerRoutines routines;
    std::vector<int16_t> started;

    void SetUp() override {
        LoggerFixture::SetUp();
        // The one routine present by default. Its list of indexes shows which records were really
        // started, and jobs of other kinds or types find no routine unless a test adds one.
        routines.Start[LoggerType::V41] = [this](clsLogger&, int16_t index) {
            started.push_back(index);
            return true;
        };
        Use(routines);
    }
    // Builds the logger under test from the given routines and puts the reachable logger in range.
    // Tests that change the routines after SetUp call it again before they act.
    void Use(const LoggerRoutines& r) {
        MakeLogger(r);
        sim::SimLoggerSetup setup;
        setup.LoggerID = kReachable.toStdString();
        loggers->Add(setup);
    }
    int16_t Pending(const QString& id, LoggerJob job, float type = LoggerType::V41) {
        const int16_t index = AddLogger(id);
        Record(index).Job = job;
        Record(index).LoggerVersion = type;
        // A marker colour: a record that still holds it after a run was not processed.
        Record(index).StatusColor = 12345;
        return index;
    }
    bool ErrorBoxAt(int position) const {
        // The size is checked first, so the access to the first box is valid. The line break after
        // the number keeps 22 from matching a longer number such as 221.
        return boxes.Shown().size() == 1 &&
               boxes.Shown()[0].text.startsWith(LangText(103) + QString::number(position) +
                                                QStringLiteral("\r\n"));
    }
};

TEST_F(ActionLogger, AnUnreachableLoggerIsMarkedButTheRunGoesOnAndSucceeds) {
    const int16_t first = Pending(kUnreachable, LoggerJob::JobReadOut);
    const int16_t second = Pending(kReachable, LoggerJob::JobStart);
    const LoggerReply reply = Act(LoggerActionCode::RunJobs);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(reply.Result));
    EXPECT_FALSE(reply.Failed);
    // The failed connect turns the record red and drops its job, but leaves its state alone. The
    // run then goes on to the second record, and the reply does not count this as a failure.
    EXPECT_EQ(Record(first).StatusColor, LoggerColor::Red);
    EXPECT_EQ(Record(first).Job, LoggerJob::JobNone);
    EXPECT_EQ(Record(first).State, LoggerState::StateFound);
    EXPECT_EQ(started, std::vector<int16_t>{second});
    EXPECT_EQ(Record(second).StatusColor, LoggerColor::WindowText);
    EXPECT_EQ(Record(second).State, LoggerState::StateRunning);
    EXPECT_TRUE(Record(second).MemoryLevelValid);
}

TEST_F(ActionLogger, ASwitchOffLeavesTheLoggerSwitchedOff) {
    // With this setting a successful start ends in the switched-off state instead of the running
    // one, and the memory level of 50 is reset to 0 and marked invalid.
    modGlobal.StartSettings.SwitchOff = true;
    const int16_t index = Pending(kReachable, LoggerJob::JobStart);
    Record(index).MemoryLevel = 50;
    Record(index).MemoryLevelValid = true;
    EXPECT_FALSE(Act(LoggerActionCode::RunJobs).Failed);
    EXPECT_EQ(Record(index).State, LoggerState::StateSwitchedOff);
    EXPECT_EQ(Record(index).MemoryLevel, 0);
    EXPECT_FALSE(Record(index).MemoryLevelValid);
}

TEST_F(ActionLogger, JobsWithoutARoutineFailCleanly) {
    struct Case {
        const char* Name;
        LoggerJob Job;
        float Type;
    };
    // A start routine exists for V41 only, so the V91 case shows that the lookup goes by type. For
    // V240 a read-out or start job depends on the reading device's own routines, which are absent
    // here too.
    const Case cases[] = {
        {"read-out", LoggerJob::JobReadOut, LoggerType::V41},
        {"reading device read", LoggerJob::JobReadOut, LoggerType::V240},
        {"reading device delete", LoggerJob::JobStart, LoggerType::V240},
        {"type without start", LoggerJob::JobStart, LoggerType::V91},
        {"calibration", LoggerJob::JobCalibrate, LoggerType::V31},
        {"batch text", LoggerJob::JobWriteText, LoggerType::V41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Leaves one record in the table, so the reply's flag belongs to the case at hand.
        ClearLoggers();
        const int16_t index = Pending(kReachable, c.Job, c.Type);
        const LoggerReply reply = Act(LoggerActionCode::RunJobs);
        EXPECT_TRUE(reply.Failed);
        EXPECT_EQ(Record(index).StatusColor, LoggerColor::Red);
        EXPECT_EQ(Record(index).Job, LoggerJob::JobNone);
        EXPECT_EQ(Record(index).State, LoggerState::StateFound);
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ActionLogger, AReadOutMarksTheRecordReadUnlessItHoldsNoMeasurement) {
    std::vector<bool> noFile;
    routines.ReadOut = [&](clsLogger&, int16_t, bool NoFile) {
        noFile.push_back(NoFile);
        return true;
    };
    Use(routines);
    for (const auto& [before, after] :
         {std::pair{LoggerState::StateFound, LoggerState::StateRead},
          std::pair{LoggerState::StateNoProgram, LoggerState::StateNoProgram}}) {
        ClearLoggers();
        const int16_t index = Pending(kReachable, LoggerJob::JobReadOut);
        Record(index).State = before;
        EXPECT_FALSE(Act(LoggerActionCode::WriteText).Failed); // any of the three runs every pending job
        EXPECT_EQ(Record(index).State, after);
        EXPECT_EQ(Record(index).StatusColor, LoggerColor::WindowText);
    }
    EXPECT_EQ(noFile, (std::vector<bool>{false, false}));
}

TEST_F(ActionLogger, TheReadingDeviceIsServedWithoutAConnect) {
    // For the reading device a start job means deleting its data, so this routine runs and not one
    // from Start.
    routines.DeleteDeviceData = [](clsLogger&, int16_t) { return true; };
    Use(routines);
    const int16_t index = Pending(QStringLiteral("F00001"), LoggerJob::JobStart, LoggerType::V240);
    Record(index).MemoryLevel = 30;
    EXPECT_FALSE(Act(LoggerActionCode::RunJobs).Failed);
    EXPECT_EQ(Record(index).State, LoggerState::StateNoData);
    EXPECT_EQ(Record(index).MemoryLevel, 0);
    // The ID belongs to no simulated logger, and the empty call list confirms that the job went
    // through without a connect.
    EXPECT_TRUE(loggers->Calls.empty());
}

TEST_F(ActionLogger, ACalibrationSetsTheReplyAndFailsAlone) {
    // Success depends on the text passed along with the action, so one routine serves both halves
    // of the test. The reply value travels separately, through the result reference.
    routines.Calibrate[LoggerType::V50] = [](clsLogger&, int16_t, const QString& text, ReplyResult& result) {
        result = int16_t{-1};
        return text == QStringLiteral("ok");
    };
    Use(routines);
    const int16_t index = Pending(kReachable, LoggerJob::JobCalibrate, LoggerType::V50);
    LoggerReply reply = Act(LoggerActionCode::Calibrate, QStringLiteral("ok"));
    EXPECT_EQ(reply.Result, ReplyResult(int16_t{-1}));
    EXPECT_FALSE(reply.Failed);
    EXPECT_EQ(Record(index).StatusColor, LoggerColor::WindowText);

    // The first run has used up the job, so it must be set again for the second.
    Record(index).Job = LoggerJob::JobCalibrate;
    reply = Act(LoggerActionCode::Calibrate, QStringLiteral("no"));
    EXPECT_TRUE(reply.Failed);
    EXPECT_EQ(Record(index).StatusColor, LoggerColor::Red);
}

TEST_F(ActionLogger, AnErrorInARoutineEndsTheRunWithTheFailureFlagAndNoJobLeft) {
    routines.Start[LoggerType::V41] = [](clsLogger&, int16_t) -> bool {
        throw RuntimeError(ErrorNumber::DivisionByZero, "Division by zero");
    };
    Use(routines);
    const int16_t first = Pending(kReachable, LoggerJob::JobStart);
    const int16_t second = Pending(kUnreachable, LoggerJob::JobReadOut);
    const LoggerReply reply = Act(LoggerActionCode::RunJobs);
    EXPECT_TRUE(ErrorBoxAt(22));
    EXPECT_EQ(boxes.Shown()[0].style, ErrorBoxButtons);
    EXPECT_TRUE(reply.Failed);
    EXPECT_EQ(Record(first).Job, LoggerJob::JobNone);
    EXPECT_EQ(Record(first).StatusColor, LoggerColor::Red);
    EXPECT_EQ(Record(second).Job, LoggerJob::JobNone);
    // The second record lost its job but kept the marker colour and its state, so it was cleared
    // without being tried. Had the run reached it, the failed connect would have turned it red.
    EXPECT_EQ(Record(second).StatusColor, 12345);
    EXPECT_EQ(Record(second).State, LoggerState::StateFound);
}

TEST_F(ActionLogger, OtherActionsAndAnEmptyTableDoNothing) {
    const int16_t index = Pending(kReachable, LoggerJob::JobStart);
    // These codes start no run, so the job must still be pending afterwards.
    for (const int32_t action : {1, 2, 5, 11}) {
        const LoggerReply reply = Act(action);
        EXPECT_TRUE(std::holds_alternative<std::monostate>(reply.Result)) << action;
        EXPECT_FALSE(reply.Failed);
    }
    EXPECT_EQ(Record(index).Job, LoggerJob::JobStart);
    ClearLoggers();
    const LoggerReply reply = Act(LoggerActionCode::RunJobs);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(reply.Result));
    EXPECT_FALSE(reply.Failed);
    EXPECT_TRUE(loggers->Calls.empty());
}

TEST_F(ActionLogger, TheAdditionalInformationGoesToTheStartTarget) {
    Pending(kUnreachable, LoggerJob::JobNone);
    // The target is the second record of the table, yet its logger is number 0 in the simulator,
    // because the first record has no simulated logger.
    modGlobal.StartSettings.TargetIndex = Pending(kReachable, LoggerJob::JobNone);
    LoggerReply reply = Act(LoggerActionCode::WriteExtraInfo, QStringLiteral("Lager Süd"));
    EXPECT_EQ(reply.Result, ReplyResult(true));
    // The text arrives with ü as the single byte FC and a closing zero, ten bytes in all. The
    // literal is split before the d, which would otherwise be read as part of the hex escape.
    EXPECT_EQ(loggers->Logger(0).AdditionalInfo().substr(0, 10), std::string("Lager S\xFC"
                                                                             "d") +
                                                                     '\0');

    modGlobal.StartSettings.TargetIndex = 7; // names no record
    reply = Act(LoggerActionCode::WriteExtraInfo, QStringLiteral("x"));
    EXPECT_TRUE(ErrorBoxAt(22));
    EXPECT_TRUE(reply.Failed);
}

TEST_F(ActionLogger, ProgressOfTheTransportsIsRelayed) {
    std::vector<int32_t> statuses;
    std::vector<int16_t> counts;
    logger->ChangeWorkStatus = [&](const QString&, int32_t status, uint8_t) { statuses.push_back(status); };
    logger->ChangeGetLoggerArrayCount = [&](int16_t count) { counts.push_back(count); };
    loggers->Intercept = [&](const QString& id, int32_t cmd,
                             const std::string&) -> std::optional<std::string> {
        // Raises both notifications for each command, so the test can compare which of them the
        // logger passes on.
        comm::Raise(loggers->ChangeWorkStatus, id, cmd, 50);
        comm::Raise(loggers->ChangeGetLoggerArrayCount, 1);
        return std::nullopt;
    };
    // No routine exists for this job, so the connect is the only command of the run, and one
    // status is expected.
    Pending(kReachable, LoggerJob::JobWriteText);
    Act(LoggerActionCode::RunJobs);
    EXPECT_EQ(statuses, std::vector<int32_t>{comm::Cmd::Connect});
    EXPECT_TRUE(counts.empty()); // the front passes on no count of the IrDA library transport
}

} // namespace
