/*
 * Runs the two-point calibration of a humidity logger one call at a time against a simulated
 * logger. Except for a deletion, a call first reads the logger's step byte, which picks the work:
 * start a recording for the first point, evaluate it, start one for the second point, or evaluate
 * that and write the line. The calibration area therefore has to be in the logger before a step
 * runs. Commands and memory come from the simulator, while the readings to be averaged come from a
 * queue the test fills.
 */
#include "LoggerFixture.h"

#include "comm/CommandTable.h"
#include "core/Conversions.h"
#include "core/LocaleService.h"
#include "core/LoggerTable.h"
#include "core/LoggerTypes.h"
#include "sim/SettingsAreas.h"

#include <deque>

namespace {

using std::chrono::seconds;

const QString kId = QStringLiteral("7A0050");
// The area is nine bytes, 0x26 to 0x2E: two bytes ahead of the line, each point as twice its value
// followed by its mean, the step byte at 0x2C and a two-byte check. It ends just below the first
// sample at 0x30.
constexpr std::size_t kArea = 0x26;
constexpr std::size_t kFirstSample = 48;

// A humidity logger whose read-outs a script answers with chosen readings.
struct Calibrate50 : LoggerFixture {
    ScopedLocale english{QLocale(QLocale::English, QLocale::UnitedStates)};
    std::deque<std::vector<double>> readOuts;
    std::vector<bool> noFile;
    int16_t index = -1;
    LoggerRoutines routines = ProgramRoutines();

    void SetUp() override {
        LoggerFixture::SetUp();
        // Each call takes the next entry of readOuts and fails when none is left, so a read-out
        // the test did not plan shows up as a failed step.
        routines.ReadOut = [this](clsLogger&, int16_t i, bool NoFile) {
            noFile.push_back(NoFile);
            if (readOuts.empty())
                return false;
            LoggerRecord& r = Record(i);
            r.Series.Values = readOuts.front();
            r.SampleCount = static_cast<int32_t>(readOuts.front().size());
            readOuts.pop_front();
            return true;
        };
        MakeLogger(routines);
        modGlobal.StartSettings.IntervalText = "000A00";
    }
    // A new logger for the next case of a table.
    void Reset() {
        // The step byte lives in the logger's memory, so with the old logger the next case would
        // carry on where the last one stopped.
        ClearLoggers();
        MakeLogger(routines);
        readOuts.clear();
        noFile.clear();
        boxes.Clear();
    }
    // The logger with its calibration area from 0x26 and Used bytes of readings.
    void Logger(const char* AreaHex, std::size_t Used = 0) {
        sim::SimLoggerSetup setup = sim::SettingsLogger(kId.toStdString(), 5.0f);
        // The image must be long enough before the replacements, as std::string::replace throws on
        // a start beyond the end. Two FF bytes close the readings.
        setup.Image.resize(std::max<std::size_t>(setup.Image.size(), kFirstSample + Used + 2), '\xFF');
        setup.Image.replace(kFirstSample, Used, Used, '\x6F');
        setup.Image.replace(kFirstSample + Used, 2, 2, '\xFF');
        sim::PlaceAreas(setup.Image, {{kArea, HexToStr(AreaHex).value()}});
        loggers->Add(setup);
        // A failed ASSERT leaves only this helper; the test goes on with the old index.
        ASSERT_EQ(Act(LoggerActionCode::Search, QStringLiteral("LgCo1")).Result, ReplyResult(true));
        index = 0;
    }
    // One step as the dialog runs it; the reply's element 0.
    ReplyResult Step(const QString& Points, bool* failed = nullptr) {
        // Clearing the calls limits Sent() and Writes() to this one step.
        loggers->Calls.clear();
        Record(index).Job = LoggerJob::JobCalibrate;
        const LoggerReply reply = Act(LoggerActionCode::Calibrate, Points);
        if (failed)
            *failed = reply.Failed;
        return reply.Result;
    }
    std::string MemoryHex(std::size_t Address, std::size_t Count) const {
        return StrToHex(loggers->Logger(0).Memory().substr(Address, Count));
    }
    std::vector<int32_t> Sent() const {
        std::vector<int32_t> cmds;
        for (const auto& call : loggers->Calls)
            cmds.push_back(call.Cmd);
        return cmds;
    }
    std::vector<std::string> Writes() const {
        std::vector<std::string> writes;
        for (const auto& call : loggers->Calls)
            if (call.Cmd == comm::Cmd::WriteData)
                writes.push_back(call.Param);
        return writes;
    }
    // Lets the started logger record Count readings at its one-second interval.
    void Record1s(int Count) { clock.Advance(seconds(2 + Count - 1)); }
};

const ReplyResult kDone{int16_t{0}};
const ReplyResult kTooFew{int16_t{1}};
const ReplyResult kNoAnswer{int16_t{-1}};

// The preparation that every call but a deletion sends: the search for the
// one logger, then its status and its calibration area.
const std::vector<int32_t> kPreparation = {comm::Cmd::Search, comm::Cmd::Connect, comm::Cmd::ReadStatus,
                                           comm::Cmd::ReadBlock};

TEST_F(Calibrate50, EachCallDoesTheStepTheLoggerNamesUntilItIsCalibrated) {
    Logger("FFFF0000C864FFFFFF"); // a calibrated logger: step byte FF
    loggers->Logger(0).SetHumidity(22);

    EXPECT_EQ(Step(QStringLiteral("33\t76")), kDone); // 255: start MP1
    // Twice 33 is 66, 42 hex, at 0x28. The old line after it is overwritten with FF and the step
    // byte becomes 01.
    EXPECT_EQ(MemoryHex(0x20, 16), "000000000000FFFF42FFFFFF01FFFFFF");
    EXPECT_EQ(Record(index).CalStep, 1);
    EXPECT_EQ(modGlobal.StartSettings.IntervalText, "010101");
    EXPECT_TRUE(modGlobal.StartSettings.StartNow);
    EXPECT_EQ(loggers->Logger(0).IntervalSeconds(), 1u);

    Record1s(1999);
    // Too few readings leave the step at 1, so the same call can be repeated later.
    EXPECT_EQ(Step(QStringLiteral("33\t76")), kTooFew); // 1: not enough yet, nothing sent after the reads
    EXPECT_EQ(Sent(), kPreparation);
    EXPECT_EQ(Record(index).CalStep, 1);

    Record1s(1);
    readOuts.push_back({100, 99.5, 100.5, 100});
    EXPECT_EQ(Step(QStringLiteral("33\t76")), kDone); // 1: evaluate MP1
    EXPECT_EQ(MemoryHex(0x28, 8), "4264FFFF02FFFFFF");
    EXPECT_EQ(noFile, std::vector<bool>{true});

    EXPECT_EQ(Step(QStringLiteral("33\t76")), kDone); // 2: start MP2
    // This write starts at 0x2A: 76 doubled is 98 hex, then FF for the mean still to come and step
    // 03. The first point and its mean lie below it and stay, as the last evaluation needs them.
    EXPECT_EQ(Writes(), std::vector<std::string>{"98FF03FFFFFFFFFF002A"});
    EXPECT_EQ(Sent().back(), comm::Cmd::Start);
    EXPECT_EQ(Record(index).CalStep, 3);

    Record1s(2000);
    readOuts.push_back({190, 190});
    EXPECT_EQ(Step(QStringLiteral("33\t76")), kDone); // 3: evaluate MP2 and write the line
    EXPECT_EQ(MemoryHex(0x2C, 1), "FF");
    EXPECT_EQ(Record(index).CalStep, 255);
    EXPECT_EQ(Record(index).State, LoggerState::StateFound);

    // The next search finds the logger calibrated.
    ASSERT_EQ(Act(LoggerActionCode::Search, QStringLiteral("LgCo1")).Result, ReplyResult(true));
    EXPECT_EQ(Record(index).State, LoggerState::StateFound);
    EXPECT_EQ(Record(index).CalStep, 255);
}

TEST_F(Calibrate50, MeasuringPointsAreWholeNumbersHalvesToEven) {
    // The first point is rounded to a whole number before it is doubled: 33.5 becomes 34 and then
    // 68, 44 hex, while 32.5 becomes 32 and then 64, 40 hex.
    for (const auto& [mp1, hex] : {std::pair{"33", "42FFFFFF01FFFFFF"}, std::pair{"33.5", "44FFFFFF01FFFFFF"},
                                   std::pair{"32.5", "40FFFFFF01FFFFFF"}}) {
        SCOPED_TRACE(mp1);
        Reset();
        Logger("FFFF0000C864FFFFFF");
        EXPECT_EQ(Step(QString::fromLatin1(mp1) + QStringLiteral("\t76")), kDone);
        EXPECT_EQ(MemoryHex(0x28, 8), hex);
    }
}

TEST_F(Calibrate50, AStartOfMP2ThatIsNotTakenStartsNoRecording) {
    Logger("FFFF4264FFFF02FFFF");
    // An empty string stands for no reply, while nullopt lets the simulated logger answer, so only
    // the writes stay silent. No start may follow, or readings would be taken for a point the
    // logger has not stored.
    loggers->Intercept = [](const QString&, int32_t cmd, const std::string&) -> std::optional<std::string> {
        if (cmd == comm::Cmd::WriteData)
            return std::string();
        return std::nullopt;
    };
    bool failed = false;
    EXPECT_EQ(Step(QStringLiteral("33\t76"), &failed), kNoAnswer);
    EXPECT_TRUE(failed);
    EXPECT_EQ(Sent().back(), comm::Cmd::WriteData);
    EXPECT_EQ(Record(index).CalStep, 2);
}

struct Evaluation {
    const char* Points;
    const char* FirstWrite;
    const char* SecondWrite;
};

TEST_F(Calibrate50, TheSecondEvaluationWritesTheTrimmedLineWithItsCheck) {
    // The byte at 0x27 goes up and both means go down by three counts for each step of it: 80 to
    // 84 hex, 100 to 88 and 190 to 178. With 75.5 it is five steps and 15 counts. The check, 970D
    // in the first case, is a CRC-16 over 0x26 to 0x2C. A write carries eight bytes and the area
    // has nine, so the second write starts one byte later to bring in the last check byte.
    const Evaluation cases[] = {
        {"33\t76", "1284425898B2FF970026", "84425898B2FF970D0027"},
        {"33\t75.5", "1285425597AFFFB20026", "85425597AFFFB2350027"},
    };
    for (const Evaluation& c : cases) {
        SCOPED_TRACE(c.Points);
        Reset();
        Logger("12804264FFFF03FFFF", 2000);
        readOuts.push_back({190, 189.5, 190.5, 190});
        EXPECT_EQ(Step(QString::fromLatin1(c.Points)), kDone);
        const std::vector<std::string> writes = Writes();
        ASSERT_EQ(writes.size(), 2u);
        EXPECT_EQ(writes[0], c.FirstWrite);
        EXPECT_EQ(writes[1], c.SecondWrite);
        EXPECT_EQ(Record(index).CalStep, 255);
        EXPECT_EQ(Record(index).State, LoggerState::StateFound);
    }
}

TEST_F(Calibrate50, ADeletionWipesTheAreaWithoutReadingFirst) {
    Logger("FFFF0000C864FFFFFF");
    Record(index).CalStep = 4;
    EXPECT_EQ(Step(QStringLiteral("")), kDone);
    EXPECT_EQ(Sent(), (std::vector<int32_t>{comm::Cmd::Search, comm::Cmd::Connect, comm::Cmd::WriteData}));
    // The eight FF bytes cover the step byte too, hence CalStep 255. A calibrated logger has the
    // same step byte, so it is the state that tells the two apart.
    EXPECT_EQ(Writes(), std::vector<std::string>{"FFFFFFFFFFFFFFFF0026"});
    EXPECT_EQ(Record(index).State, LoggerState::StateNotCalibrated);
    EXPECT_EQ(Record(index).CalStep, 255);
}

TEST_F(Calibrate50, AStepByteOfZeroOpensANewCalibrationAndAnUnknownOneDoesNothing) {
    // Zero is handled like FF and leads to step 01. The 07 further down matches no step, so that
    // call ends after the reads.
    Logger("FFFF4264FFFF00FFFF");
    EXPECT_EQ(Step(QStringLiteral("33\t76")), kDone);
    EXPECT_EQ(MemoryHex(0x2C, 1), "01");

    Reset();
    Logger("FFFF4264FFFF07FFFF");
    bool failed = false;
    EXPECT_EQ(Step(QStringLiteral("33\t76"), &failed), kNoAnswer);
    EXPECT_TRUE(failed);
    EXPECT_EQ(Sent(), kPreparation);
}

TEST_F(Calibrate50, ALoggerOutOfRangeLeavesTheReplyAtMinusOne) {
    Logger("FFFF0000C864FFFFFF");
    loggers->Intercept = [](const QString&, int32_t, const std::string&) -> std::optional<std::string> {
        return std::string();
    };
    bool failed = false;
    EXPECT_EQ(Step(QStringLiteral("33\t76"), &failed), kNoAnswer);
    EXPECT_TRUE(failed);
    EXPECT_EQ(Record(index).StatusColor, LoggerColor::Red);
}

TEST_F(Calibrate50, ARecordingIsAStartAfterASwitchOffRunToo) {
    Logger("FFFF0000C864FFFFFF");
    // The recording for a point has to run, so the step starts without the chosen switch-off and
    // yet leaves the setting as it was.
    modGlobal.StartSettings.SwitchOff = true;
    EXPECT_EQ(Step(QStringLiteral("33\t76")), kDone);
    EXPECT_FALSE(loggers->Logger(0).SwitchedOff());
    EXPECT_EQ(loggers->Logger(0).IntervalSeconds(), 1u);
    EXPECT_TRUE(modGlobal.StartSettings.SwitchOff); // the next start run asks for itself
}

struct Broken {
    const char* Name;
    const char* Area;
    std::vector<double> Readings;
    const char* Points;
};

TEST_F(Calibrate50, ValuesThatCannotBeKeptEndTheRunWithoutAWrite) {
    // 4C is 38 doubled, so the first case has both points at the same place and no slope. 128
    // doubled is 256, one more than a byte holds. The last case has its means at 0 and 255, the
    // ends of a byte, so any shift of both pushes one out.
    const Broken cases[] = {
        {"X1 equal to X2", "12804C64FFFF03FFFF", {190}, "33\t38"},
        {"no readings", "12804264FFFF03FFFF", {}, "33\t76"},
        {"a mean beyond a byte", "12804264FFFF03FFFF", {256}, "33\t76"},
        {"a missing second point", "12804264FFFF03FFFF", {190}, "33"},
        {"a first point beyond a byte", "FFFF0000C864FFFFFF", {}, "128\t76"},
        {"a shifted mean beyond a byte", "12800000FFFF03FFFF", {255}, "33\t76"},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.Name);
        Reset();
        Logger(c.Area, 2000);
        readOuts.push_back(c.Readings);
        boxes.Clear();
        bool failed = false;
        Step(QString::fromLatin1(c.Points), &failed);
        EXPECT_TRUE(failed);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_TRUE(boxes.Shown()[0].text.startsWith(LangText(103) + QStringLiteral("22")));
        EXPECT_TRUE(Writes().empty());
        EXPECT_EQ(Record(index).Job, LoggerJob::JobNone);
    }
}

} // namespace
