/*
 * Runs start jobs through the logger class against simulated loggers and compares the exact
 * commands, in order, with expected texts. A test fills the shared start record, lets Logger() add
 * a simulated logger and a matching table record marked for a start, then runs the jobs; Intercept
 * sees each command and can leave one unanswered. The start record outlives a run, so the tests
 * also check that its limits come back unchanged after being converted for one logger. The rest
 * covers what a failed start leaves behind: the job mark, the colour, the name and the jobs of the
 * loggers after it.
 */
#include "LoggerFixture.h"

#include "comm/CommandTable.h"
#include "core/Conversions.h"
#include "core/LocaleService.h"
#include "core/LoggerTable.h"
#include "core/LoggerTypes.h"

#include <QLocale>

namespace {

using Calls = std::vector<std::string>;
using std::chrono::milliseconds;

// Fixture for the start tests. The defaults in SetUp describe an immediate start named "Tank 1"; a
// test sets only the limits, switch-off and option bits it is about.
struct Start : LoggerFixture {
    // Fixes "." as the decimal separator, since limits are parsed in the regional format and the
    // case texts hold numbers such as "12.5".
    ScopedLocale english{QLocale(QLocale::English, QLocale::UnitedStates)};
    std::vector<milliseconds> callTimes;
    // Table indices for which the replaced 9.0 identification was called, in call order.
    std::vector<int16_t> readsBack;
    // What the replaced 9.0 identification returns. The lambda reads it through this, so a test
    // can change it after SetUp.
    bool readBackResult = true;

    void SetUp() override {
        LoggerFixture::SetUp();
        LoggerRoutines routines = ProgramRoutines();
        // Only the 9.0 routine is replaced: its start ends with a read-back of the logger, which
        // is recorded here instead of sending commands that would appear in Sent().
        routines.Identify[LoggerType::V90] = [this](clsLogger&, int16_t index) {
            readsBack.push_back(index);
            return readBackResult;
        };
        MakeLogger(std::move(routines));
        StartSettingsRecord& s = modGlobal.StartSettings;
        s.IntervalText = "010102";
        s.StartNow = true;
        s.NewName = QStringLiteral("Tank 1");
        Timed();
    }
    // Records the time of every command; Silent gets no answer.
    void Timed(std::optional<int32_t> Silent = std::nullopt, std::size_t SilentFrom = 0) {
        // Assigning Intercept replaces the earlier handler, so a second Timed() call also changes
        // which command stays silent. An empty string stands for no answer, while nullopt leaves
        // the reply to the simulated logger. The call must already be in Calls when this runs:
        // otherwise a silent first command would find the size at 0 and be answered.
        loggers->Intercept = [this, Silent, SilentFrom](const QString&, int32_t cmd,
                                                        const std::string&) -> std::optional<std::string> {
            callTimes.push_back(clock.Elapsed());
            if (Silent && cmd == *Silent && loggers->Calls.size() > SilentFrom)
                return std::string();
            return std::nullopt;
        };
    }
    // Adds the simulated logger and its table record under the same ID, in the state a search
    // would leave, and marks it for a start. CalValues has a different layout for each type.
    // Returns the table index; nothing is sent until the test runs the jobs.
    int16_t Logger(float Type, std::vector<double> CalValues = {}, QString ID = QStringLiteral("7A0001")) {
        sim::SimLoggerSetup setup;
        setup.LoggerID = ID.toStdString();
        setup.TypeCode = Type;
        loggers->Add(setup);
        const int16_t index = AddLogger(ID);
        LoggerRecord& r = Record(index);
        r.LoggerVersion = Type;
        r.State = LoggerState::StateFound;
        r.CalValues = std::move(CalValues);
        r.Job = LoggerJob::JobStart;
        return index;
    }
    // The commands sent, each as its code and its parameter text.
    Calls Sent() const {
        // Gives texts such as "B2 A0", or just "B0" when there is no parameter, so that a start
        // and a switch-off differ visibly. A command without a code in the table shows as 00.
        Calls sent;
        for (const auto& call : loggers->Calls) {
            const comm::CommandInfo* info = comm::FindCommand(call.Cmd);
            // Two hex digits and the terminating zero.
            char code[3];
            std::snprintf(code, sizeof code, "%02X", info && info->Code ? *info->Code : 0);
            sent.push_back(call.Param.empty() ? std::string(code) : std::string(code) + " " + call.Param);
        }
        return sent;
    }
    // True only for exactly one box with error number 22, so a loop over several cases has to
    // clear the boxes before each.
    bool ErrorBox22() const {
        return boxes.Shown().size() == 1 &&
               boxes.Shown()[0].text.startsWith(LangText(103) + QStringLiteral("22"));
    }
};

// One start and the commands it must send.
struct Case {
    const char* Name;
    float Type;
    std::vector<double> CalValues;
    // Limits as the dialog gives them: TAB-separated, upper before lower for each quantity. The
    // 4.1 and 4.5 types take finished hex digits instead.
    std::string TypeParameters;
    bool SwitchOff = false;
    Calls Expected;
    // Supply mode noted in the logger's record, which the 8.1 frame carries after the two limits:
    // 0 gives 00, 256 gives 01, and 257 gives 02 01.
    int32_t SensorSupply = 0;
};

// Besides the commands, each row checks what the run leaves in the logger's record and in the
// shared start record.
TEST_F(Start, EachTypeSendsItsSequence) {
    // Type 8.0 scales a limit by 254 / reference, rounds halves to even, adds 1 and limits the
    // result to 00..FF. With reference 254, 2.5 becomes 2 + 1 = 03 and 3.5 becomes 4 + 1 = 05;
    // with 2.5, the limit 2 gives 203 + 1 = CC. For 5.0 the first calibration value is the counts
    // per unit: at 2, the limits 80 and 20 lie 120 counts apart (B5 and 3D), uncalibrated only 60
    // (5B and 1F). Its name goes out as two blocks of eight characters, padded with spaces.
    const Case cases[] = {
        {"1.5", LoggerType::V15, {}, "0000", false, {"A0", "B1 Tank 1", "B2 A00000", "B0 14"}},
        {"4.1 with hex limits",
         LoggerType::V41,
         {},
         "5A50",
         false,
         {"A0", "B1 Tank 1", "B2 A05A50", "B0 14"}},
        {"4.5 switch-off", LoggerType::V45, {}, "5A50", true, {"A0", "B2 A0", "B0"}},
        {"4.5", LoggerType::V45, {}, "5A50", false, {"A0", "B1 Tank 1", "B2 A05A50", "B0 0A", "55 01B5"}},
        {"4.3",
         LoggerType::V43,
         {0, 0, 20},
         "50\t-10",
         false,
         {"A0", "B1 Tank 1", "BE 03C0000000C8F11F0028", "B2 A0", "B0 14"}},
        {"4.3 below zero",
         LoggerType::V43,
         {0, 0, -2.5},
         "50\t-10",
         false,
         {"A0", "B1 Tank 1", "BE 06900000FFE7F11F0028", "B2 A0", "B0 14"}},
        {"5.0",
         LoggerType::V50,
         {2, 10},
         "80\t20",
         false,
         {"A0", "BE 54616E6B203120200010", "BE 20202020202020200018", "B2 A0B53D", "B0 14"}},
        {"5.0 limited",
         LoggerType::V50,
         {2, 10},
         "200\t-50",
         false,
         {"A0", "BE 54616E6B203120200010", "BE 20202020202020200018", "B2 A0FF00", "B0 14"}},
        {"5.0 uncalibrated",
         LoggerType::V50,
         {0, 0},
         "80\t20",
         false,
         {"A0", "BE 54616E6B203120200010", "BE 20202020202020200018", "B2 A05B1F", "B0 14"}},
        {"5.1",
         LoggerType::V51,
         {},
         "80\t20\t25\t-20",
         false,
         {"A0", "B1 Tank 1", "BE CC55FF8C000000000028", "B2 A0", "B0 14"}},
        {"5.1 beyond the characteristic",
         LoggerType::V51,
         {},
         "200\t20\t25\t-20",
         false,
         {"A0", "B1 Tank 1", "BE CCFFFF8C000000000028", "B2 A0", "B0 14"}},
        {"5.2",
         LoggerType::V52,
         {},
         "50\t50\t25\t25",
         false,
         {"A0", "B1 Tank 1", "BE 05DD05BF194519450028", "B2 A0", "B0 14"}},
        {"6.2",
         LoggerType::V62,
         {},
         "12.5\t-1\t30\t-5.5",
         false,
         {"A0", "B1 Tank 1", "BE 04E2FF9C012C40370028", "B2 A0", "B0 14"}},
        {"6.2 with the dialog's limits",
         LoggerType::V62,
         {},
         "18\t0\t65\t-40",
         false,
         {"A0", "B1 Tank 1", "BE 07080000028A41900028", "B2 A0", "B0 14"}},
        {"6.1",
         LoggerType::V61,
         {0, 0, 0, 0, 4001},
         "2\t-2\t1.5\t-1.5",
         false,
         {"A0", "B1 Tank 1", "BE 0910069008C006E0002E", "B2 A0", "B0 14"}},
        {"8.0 halves to even",
         LoggerType::V80,
         {254},
         "2.5\t3.5",
         false,
         {"A0", "B1 Tank 1", "B2 A00305", "B0 14"}},
        {"8.0", LoggerType::V80, {2.5}, "2\t0.5", false, {"A0", "B1 Tank 1", "B2 A0CC34", "B0 14"}},
        {"8.0 limited", LoggerType::V80, {2.5}, "3\t-0.1", false, {"A0", "B1 Tank 1", "B2 A0FF00", "B0 14"}},
        {"8.0 without a TAB", LoggerType::V80, {2.5}, "3", false, {"A0", "B1 Tank 1"}},
        {"8.1 supply off",
         LoggerType::V81,
         {0, 0, 4095, 100, 0, 0},
         "80\t20",
         false,
         {"A0", "BE 54616E6B203120200010", "BE 20202020202020200018", "B2 A0", "BE 0CCC033300FFFFFF0028",
          "B0 14"}},
        {"8.1 supply on",
         LoggerType::V81,
         {0, 0, 4095, 100, 0, 0},
         "80\t20",
         false,
         {"A0", "BE 54616E6B203120200010", "BE 20202020202020200018", "B2 A0", "BE 0CCC033301FFFFFF0028",
          "B0 14"},
         256},
        {"8.1 supply mode unknown",
         LoggerType::V81,
         {0, 0, 4095, 100, 0, 0},
         "80\t20",
         false,
         {"A0", "BE 54616E6B203120200010", "BE 20202020202020200018", "B2 A0", "BE 0CCC03330201FFFF0028",
          "B0 14"},
         257},
        {"8.1 dip mode",
         LoggerType::V81,
         {0, 0, 4095, 100, 0, 1},
         "20\t80",
         false,
         {"A0", "BE 54616E6B203120200010", "BE 20202020202020200018", "B2 A0", "BE 03330CCC00FFFFFF0028",
          "B0 14"}},
        {"8.1 with offset",
         LoggerType::V81,
         {0, 0, 4095, 100, 5, 0},
         "80\t20",
         false,
         {"A0", "BE 54616E6B203120200010", "BE 20202020202020200018", "B2 A0", "BE 0BFF026600FFFFFF0028",
          "B0 14"}},
        {"8.3",
         LoggerType::V83,
         {0, 0, 32768, 100, 0, 0},
         "150\t20",
         false,
         {"A0", "BE 54616E6B203120200010", "BE 20202020202020200018", "B2 A0", "BE 8000199A00FFFFFF0028",
          "B0 14"}},
        {"8.2",
         LoggerType::V82,
         {0, 0, 4095, 100},
         "150\t-5",
         false,
         {"A0", "B1 Tank 1", "B2 A0", "BE 0FFF000000FFFFFF0028", "B0 14"}},
        {"8.2 raised to point 1",
         LoggerType::V82,
         {400, 0, 2000, 100},
         "50\t1",
         false,
         {"A0", "B1 Tank 1", "B2 A0", "BE 0320019000FFFFFF0028", "B0 14"}},
        {"8.1 switch-off", LoggerType::V81, {0, 0, 4095, 100, 0, 0}, "80\t20", true, {"A0", "B2 A0", "B0"}},
        {"9.3", LoggerType::V93, {}, "50\t-10", false, {"A0", "B1 Tank 1", "B2 A0", "B0 14"}},
        {"3.1", LoggerType::V31, {}, "", false, {"A0", "B1 Tank 1", "B2 A0", "B0 14"}},
        {"9.0", LoggerType::V90, {}, "", false, {"A0", "B0 14"}},
        {"9.0 switch-off", LoggerType::V90, {}, "", true, {"A0", "B0 14"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The simulated call list and the logger table carry over between rows, so both are
        // emptied to leave one logger and its commands.
        ClearLoggers();
        loggers->Calls.clear();
        StartSettingsRecord& s = modGlobal.StartSettings;
        s.TypeParameters = c.TypeParameters;
        s.SwitchOff = c.SwitchOff;
        // A start leaves its mode byte in the shared option bits; without this reset the check for
        // 0 further down would see the previous row's A0.
        s.OptionBits = 0;
        const int16_t index = Logger(c.Type, c.CalValues);
        Record(index).SensorSupply = c.SensorSupply;
        // Short sequences are complete only for 9.0. The one row this marks as failing is 8.0
        // without a TAB, which stops after the name and shows no message box.
        const bool ok = c.Expected.size() > 2 || c.SwitchOff || c.Type == LoggerType::V90;
        EXPECT_EQ(Act(LoggerActionCode::RunJobs).Failed, !ok);
        EXPECT_EQ(Sent(), c.Expected);
        EXPECT_EQ(Record(index).Job, LoggerJob::JobNone);
        // The limits are converted for one logger but must stay as typed, because the next logger
        // of the run converts the same text with its own calibration.
        EXPECT_EQ(s.TypeParameters, c.TypeParameters);
        const bool modeSent = c.Expected.size() > 2 && c.Type != LoggerType::V90;
        // The mode byte is the option bits with A0 set, and it is stored back only if the mode
        // command was reached. 9.0 has no mode command.
        EXPECT_EQ(s.OptionBits, modeSent ? 0xA0 : 0);
        // The name is taken over as soon as its write is answered, so even the failing 8.0 row has
        // it. A switch-off writes no name.
        const bool named = !c.SwitchOff && c.Type != LoggerType::V90;
        EXPECT_EQ(Record(index).LoggerName, named ? QStringLiteral("Tank 1") : QString());
        if (ok) {
            EXPECT_EQ(Record(index).State,
                      c.SwitchOff ? LoggerState::StateSwitchedOff : LoggerState::StateRunning);
        }
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

// The frame holds the limits relative to the reference at 32 counts a degree: (50 - 20) x 32 = 960
// = 03C0, and -10, being below the reference, becomes 0. That loses the lower limit, so the record
// must keep the typed values.
TEST_F(Start, Type43KeepsItsLimitsAsTheDialogShowsThem) {
    modGlobal.StartSettings.TypeParameters = "50\t-10";
    const int16_t index = Logger(LoggerType::V43, {0, 0, 20});
    EXPECT_FALSE(Act(LoggerActionCode::RunJobs).Failed);
    // Order in the record: lower, upper, reference, although the dialog's text has the upper limit
    // first.
    EXPECT_EQ(Record(index).CalValues, (std::vector<double>{-10, 50, 20}));
}

TEST_F(Start, LimitsAreReadInTheRegionalFormat) {
    // Hides the fixture's English locale for this test only. The comma texts must give the same
    // frame as "12.5" and "-5.5" do in the sequence table.
    ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    modGlobal.StartSettings.TypeParameters = "12,5\t-1\t30\t-5,5";
    Logger(LoggerType::V62);
    EXPECT_FALSE(Act(LoggerActionCode::RunJobs).Failed);
    EXPECT_EQ(Sent()[2], "BE 04E2FF9C012C40370028");
}

// The dialog gives the limits upper, lower per quantity; the search's read
// gives them back lower, upper, the order the dialog offers them in.
TEST_F(Start, Type62LimitsAreReadBackByTheNextSearch) {
    modGlobal.StartSettings.TypeParameters = "18\t0\t65\t-40";
    Record(Logger(LoggerType::V62)).Source = RecordSource::SourceSearch; // as its search left it
    EXPECT_FALSE(Act(LoggerActionCode::RunJobs).Failed);
    // The first pair is in hundredths (18 is 1800 = 0708), the second in tenths (65 is 650 =
    // 028A). A negative value in the second pair is its magnitude with 4000 set: -40 is 400 =
    // 0190, hence 4190.
    EXPECT_EQ(StrToHex(loggers->Logger(0).Memory().substr(0x28, 8)), "07080000028A4190");

    ASSERT_EQ(Act(LoggerActionCode::Search, QStringLiteral("LgCo1")).Result, ReplyResult(true));
    ASSERT_EQ(GetLastLoggerIndex(), 0);
    const int16_t index = 0;
    EXPECT_EQ(Record(index).StatusColor, LoggerColor::WindowText); // identified: both blocks read
    EXPECT_EQ(Record(index).LoggerName, QStringLiteral("Tank 1"));
    EXPECT_EQ(Record(index).CalValues, (std::vector<double>{0, 18, -40, 65}));
}

// The option bit 08 joins A0 in the mode byte, giving A8. The pause is measured on the fixture's
// clock between the connect and the mode command.
TEST_F(Start, Type93SwitchesOffOnlyAfterAPause) {
    modGlobal.StartSettings.SwitchOff = true;
    modGlobal.StartSettings.OptionBits = 0x08;
    Logger(LoggerType::V93);
    EXPECT_FALSE(Act(LoggerActionCode::RunJobs).Failed);
    EXPECT_EQ(Sent(), (Calls{"A0", "B2 A8", "B0"}));
    ASSERT_EQ(callTimes.size(), 3u);
    EXPECT_GE(callTimes[1] - callTimes[0], milliseconds(200));
}

TEST_F(Start, Type90IsReadBackAfterItsStart) {
    const int16_t index = Logger(LoggerType::V90);
    EXPECT_FALSE(Act(LoggerActionCode::RunJobs).Failed);
    EXPECT_EQ(readsBack, std::vector<int16_t>{index});

    // The start command itself is answered in this run; only the read-back fails.
    readBackResult = false; // a logger started, but not read back, is a failed start
    Record(index).Job = LoggerJob::JobStart;
    EXPECT_TRUE(Act(LoggerActionCode::RunJobs).Failed);
    EXPECT_EQ(Record(index).StatusColor, LoggerColor::Red);

    readsBack.clear();
    Record(index).Job = LoggerJob::JobStart;
    Timed(comm::Cmd::Start);
    EXPECT_TRUE(Act(LoggerActionCode::RunJobs).Failed);
    // The read-back would still return false here, so the failed run alone proves nothing. The
    // empty list shows that an unanswered start skips the read-back.
    EXPECT_TRUE(readsBack.empty());
}

// Both loggers share one start record. If the first left its converted limits there, the second
// would scale already scaled numbers.
TEST_F(Start, TwoLoggersOfOneRunEachConvertWithTheirOwnCalibration) {
    modGlobal.StartSettings.TypeParameters = "80\t20";
    modGlobal.StartSettings.OptionBits = 0x08;
    Logger(LoggerType::V81, {0, 0, 4095, 100, 0, 0}, QStringLiteral("7A0001"));
    // Half the first logger's raw range, so the same limits give half the counts: 80 % of 2047.5
    // is 1638 = 0666, and 20 % is 409.5, rounded to 410 = 019A. The first logger gets 3276 = 0CCC
    // and 819 = 0333.
    Logger(LoggerType::V81, {0, 0, 2047.5, 100, 0, 0}, QStringLiteral("7A0002"));
    EXPECT_FALSE(Act(LoggerActionCode::RunJobs).Failed);
    const Calls sent = Sent();
    ASSERT_EQ(sent.size(), 12u);
    EXPECT_EQ(sent[3], "B2 A8");
    EXPECT_EQ(sent[4], "BE 0CCC033300FFFFFF0028");
    EXPECT_EQ(sent[9], "B2 A8");
    EXPECT_EQ(sent[10], "BE 0666019A00FFFFFF0028");
    EXPECT_EQ(modGlobal.StartSettings.TypeParameters, "80\t20");
}

// The command at position Silent (0-based) of a 4.3 start gets no answer.
TEST_F(Start, AnUnansweredCommandEndsTheStartWithWhatWasDoneKept) {
    const Calls full = {"A0", "B1 Tank 1", "BE 03C0000000C8F11F0028", "B2 A0", "B0 14"};
    // Parallel to the sequence above: entry n is the command whose text stands at position n.
    const int32_t commands[] = {comm::Cmd::Connect, comm::Cmd::SetName, comm::Cmd::WriteData,
                                comm::Cmd::SetMode, comm::Cmd::Start};
    for (std::size_t silent = 0; silent < full.size(); ++silent) {
        SCOPED_TRACE(silent);
        ClearLoggers();
        loggers->Calls.clear();
        modGlobal.StartSettings.TypeParameters = "50\t-10";
        const int16_t index = Logger(LoggerType::V43, {0, 0, 20});
        Timed(commands[silent]);
        EXPECT_TRUE(Act(LoggerActionCode::RunJobs).Failed);
        // The unanswered command is itself recorded, hence the + 1; nothing may follow it.
        EXPECT_EQ(Sent(), Calls(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(silent) + 1));
        // Results are kept step by step: the name once command 1 was answered, the limits once
        // command 2 was. A silent command leaves its own result out.
        EXPECT_EQ(Record(index).LoggerName, silent > 1 ? QStringLiteral("Tank 1") : QString());
        EXPECT_EQ(Record(index).CalValues[0], silent > 2 ? -10 : 0);
        EXPECT_EQ(Record(index).StatusColor, LoggerColor::Red);
    }
}

// For 5.0 the converted limits travel in the mode command, so a failure there is the moment when
// the shared text could be left converted. The typed text must be back even though the start
// failed.
TEST_F(Start, Type50GivesItsLimitsBackAlsoWhenTheModeGoesUnanswered) {
    modGlobal.StartSettings.TypeParameters = "80\t20";
    const int16_t index = Logger(LoggerType::V50, {2, 10});
    Timed(comm::Cmd::SetMode);
    EXPECT_TRUE(Act(LoggerActionCode::RunJobs).Failed);
    EXPECT_EQ(modGlobal.StartSettings.TypeParameters, "80\t20");
    EXPECT_EQ(Record(index).LoggerName, QStringLiteral("Tank 1"));
    EXPECT_EQ(Sent().back(), "B2 A0B53D");
}

// A start whose limits can't be converted, with the commands that still go out before the failure.
// An empty list means that the conversion comes before the connect.
struct Failure {
    const char* Name;
    float Type;
    std::vector<double> CalValues;
    std::string TypeParameters;
    bool SwitchOff;
    Calls Expected;
};

TEST_F(Start, LimitsThatCannotBeSentEndTheRunWithNoJobLeft) {
    // The 8.1 and 8.2 rows fail before anything is sent, even for a switch-off. The 16-bit row for
    // 6.2 needs 400 x 100 = 40000, above 32767; the 14-bit row needs 1638.4 x 10 = 16384, one more
    // than 14 bits hold.
    const Failure cases[] = {
        {"8.1 switch-off with one field", LoggerType::V81, {0, 0, 4095, 100, 0, 0}, "80", true, {}},
        {"6.1 with three fields", LoggerType::V61, {0, 0, 0, 0, 4001}, "2\t-2\t1.5", false, {"A0"}},
        {"6.1 without a TAB", LoggerType::V61, {0, 0, 0, 0, 4001}, "2", false, {"A0"}},
        {"5.1 with five fields", LoggerType::V51, {}, "80\t20\t25\t-20\t1", false, {"A0"}},
        {"8.0 with reference 0", LoggerType::V80, {0}, "2\t1", false, {"A0", "B1 Tank 1"}},
        {"8.0 beyond 16 bits", LoggerType::V80, {0.001}, "2000\t1", false, {"A0", "B1 Tank 1"}},
        {"8.1 with equal point values", LoggerType::V81, {0, 50, 4095, 50, 0, 0}, "80\t20", false, {}},
        {"8.2 with a field that is no number", LoggerType::V82, {0, 0, 4095, 100}, "80\tx", false, {}},
        {"4.3 without its reference", LoggerType::V43, {0, 0}, "50\t-10", false, {"A0", "B1 Tank 1"}},
        {"5.0 with one field",
         LoggerType::V50,
         {2, 10},
         "80",
         false,
         {"A0", "BE 54616E6B203120200010", "BE 20202020202020200018"}},
        {"6.2 beyond 16 bits", LoggerType::V62, {}, "400\t-1\t30\t-5", false, {"A0"}},
        {"6.2 temperature beyond 14 bits", LoggerType::V62, {}, "12\t-1\t30\t-1638.4", false, {"A0"}},
    };
    for (const Failure& c : cases) {
        SCOPED_TRACE(c.Name);
        ClearLoggers();
        loggers->Calls.clear();
        boxes.Clear();
        modGlobal.StartSettings.TypeParameters = c.TypeParameters;
        modGlobal.StartSettings.SwitchOff = c.SwitchOff;
        const int16_t failing = Logger(c.Type, c.CalValues, QStringLiteral("7A0001"));
        // A second, valid logger in the same run: the error must end the whole run, not just the
        // first logger's start.
        const int16_t next = Logger(LoggerType::V41, {}, QStringLiteral("7A0002"));
        // An arbitrary colour that shows whether the run touched this record.
        Record(next).StatusColor = 12345;
        EXPECT_TRUE(Act(LoggerActionCode::RunJobs).Failed);
        EXPECT_TRUE(ErrorBox22());
        EXPECT_EQ(Sent(), c.Expected);
        EXPECT_EQ(Record(failing).StatusColor, LoggerColor::Red);
        EXPECT_EQ(Record(failing).Job, LoggerJob::JobNone);
        // Clearing only the failing logger's job would leave this start mark behind, and the next
        // run of any kind would then carry it out.
        EXPECT_EQ(Record(next).Job, LoggerJob::JobNone);
        EXPECT_EQ(Record(next).StatusColor, 12345);

        // A later read-out of a single logger starts nobody.
        loggers->Calls.clear();
        Record(next).Job = LoggerJob::JobReadOut;
        Act(LoggerActionCode::RunJobs);
        for (const auto& call : loggers->Calls)
            EXPECT_NE(call.Cmd, comm::Cmd::Start);
    }
}

// The name has 17 characters and the area two blocks of eight. The length is checked after the
// connect but before the first block, so no partial name is written.
TEST_F(Start, ANameLongerThanTheAreaCannotBeWritten) {
    modGlobal.StartSettings.NewName = QStringLiteral("Seventeen chars!!");
    modGlobal.StartSettings.TypeParameters = "80\t20";
    Logger(LoggerType::V50, {2, 10});
    EXPECT_TRUE(Act(LoggerActionCode::RunJobs).Failed);
    EXPECT_TRUE(ErrorBox22());
    EXPECT_EQ(Sent(), Calls{"A0"});
}

} // namespace
