// The km logger's new installation and calibration on a simulated logger:
// the commands sent, what its memory holds afterwards and what its reads and
// its converter make of that.

#include "CommandTrace.h"
#include "LoggerFixture.h"

#include "core/Conversions.h"
#include "core/LoggerTable.h"
#include "core/LoggerTypes.h"
#include "data/clsConv.h"
#include "sim/SettingsAreas.h"
#include "sim/TemperaturePattern.h"

namespace {

using Calls = std::vector<std::string>;

const QString kId = QStringLiteral("7A0090");
// The first value past the signed 32-bit range, used as a base count that has to be written
// unsigned. k2To32 is the first value that an unsigned 32-bit field cannot hold.
constexpr double k2To31 = 2147483648.0;
constexpr double k2To32 = 4294967296.0;
const QDateTime kNow(QDate(2026, 3, 4), QTime(9, 30));

// The new installation of base km 12345: the mode, the step-1 block (CRC CE 7D)
// and the name, then the restart and its read-back.
const Calls kNewInstallation = {"A0",
                                "B2 A000000000",
                                "BE 01000000000000300020",
                                "BE 3900000000CE7DFF0028",
                                "B1 Van 7",
                                "A0",
                                "B0 14",
                                "AD 0010",
                                "A3",
                                "AD 0020"};
// The calibration from base 0 pulses / 100000 km to 100010 km after 20000
// pulses: 0.5 m a pulse, the step-2 block with CRC CE BF.
const Calls kCalibration = {"A0", "AB", "BE 02000000000001860020", "BE A00007A120CEBFFF0028", "B1 Van 7"};

// Van() sets up the simulated logger and its record, Calibrate() runs the job, and Sent() and
// Block() show the commands and the stored bytes. CalValues holds the base count, the base km, the
// current count, the current km and the metres per pulse, in that order.
struct Calibrate90 : LoggerFixture {
    int16_t index = 0;

    void SetUp() override {
        LoggerFixture::SetUp();
        clock.SetNow(kNow);
        // The restart of a new installation takes its interval from here: the same three bytes
        // come back at the end of the part of the start block checked below.
        modGlobal.StartSettings.IntervalText = "000A00"; // as the start dialog leaves it
    }
    // A km logger named "Van 7" counting Pulses under Block, found by a search.
    sim::SimLogger& Van(uint32_t Pulses, sim::MemoryArea Block = sim::Calibration90(1, 0, 100000, 0)) {
        // Called once per case, so the records of the round before are dropped first. A reference
        // obtained from Record() does not outlive this call.
        modGlobal.Loggers.clear();
        MakeLogger(ProgramRoutines());
        sim::SimLoggerSetup setup;
        setup.LoggerID = kId.toStdString();
        setup.TypeCode = 9.0f;
        setup.Pulses = Pulses;
        setup.Image = std::string(0x40, '\xFF');
        sim::PutStartAndName(setup.Image, QDateTime(QDate(2024, 4, 2), QTime(7, 0)), "Van 7");
        sim::PlaceAreas(setup.Image, {Block});
        sim::SimLogger& van = loggers->Add(setup);
        // The search builds the record from the simulated memory, so index can be looked up only
        // after it.
        EXPECT_EQ(Act(LoggerActionCode::Search, QStringLiteral("LgCo1")).Result, ReplyResult(true));
        index = FindLogger(kId, 0, 0);
        boxes.Clear();
        return van;
    }
    // The dialog's values and the calibrate job; the reply of the action.
    LoggerReply Calibrate(int32_t Step, std::vector<double> CalValues) {
        LoggerRecord& r = Record(index);
        r.CalStep = Step;
        r.CalValues = std::move(CalValues);
        r.Job = LoggerJob::JobCalibrate;
        // Drops the commands of the search, so that Sent() begins with the first command of the
        // calibration.
        loggers->Calls.clear();
        return Act(LoggerActionCode::Calibrate);
    }
    // The 16 bytes at 0x20 are the step, four bytes each of base count, base km and factor in
    // millionths of a metre, two CRC bytes and FF. They are sent as two writes of eight bytes,
    // which splits the base km: for 100000 (000186A0) the first write ends with 000186 and the
    // second starts with A0.
    std::string Block() const { return StrToHex(loggers->Logger(0).Memory().substr(0x20, 16)); }
    Calls Sent() const { return SentCommands(*loggers); }
};

TEST_F(Calibrate90, CalibrationWritesTheMetresPerPulseAndTheNameAndTheLoggerKeepsCounting) {
    struct Case {
        const char* Name;
        std::vector<double> CalValues;
        uint32_t Pulses;
        Calls Expected;
        std::string Block;
    };
    // 10 km over 20000 pulses is 0.5 m a pulse, stored as 500000 (0007A120). In the last case the
    // count is 0x80004E20 and the base 2^31, which again leaves 20000 pulses and the same factor.
    // As signed 32-bit numbers both counts would be negative.
    const Case cases[] = {
        {"0.5 m a pulse", {0, 100000, 0, 100010, 0}, 20000, kCalibration, "0200000000000186A00007A120CEBFFF"},
        {"no km since the base: factor 0",
         {0, 100000, 0, 100000, 0},
         20000,
         {"A0", "AB", "BE 02000000000001860020", "BE A0000000004102FF0028", "B1 Van 7"},
         "0200000000000186A0000000004102FF"},
        {"a base count of 2^31 written unsigned",
         {k2To31, 100000, 0, 100010, 0},
         0x80004E20u,
         {"A0", "AB", "BE 02800000000001860020", "BE A00007A120641EFF0028", "B1 Van 7"},
         "0280000000000186A00007A120641EFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const sim::SimLogger& van = Van(c.Pulses);
        const LoggerReply reply = Calibrate(1, c.CalValues);
        EXPECT_EQ(reply.Result, ReplyResult(true));
        EXPECT_FALSE(reply.Failed);
        EXPECT_EQ(Sent(), c.Expected);
        EXPECT_EQ(Block(), c.Block);
        EXPECT_EQ(Record(index).CalStep, 1); // until the next read
        // The job itself puts the count it read with AB into the record; the dialog's values had 0
        // in this place.
        EXPECT_EQ(Record(index).CalValues[2], c.Pulses);
        EXPECT_FALSE(van.SwitchedOff());
        EXPECT_TRUE(boxes.Shown().empty());
    }
}

TEST_F(Calibrate90, NewInstallationRestartsAtOnceAfterASwitchOffRunAndCountsFromTheBase) {
    // Everything here works against a fresh start: an earlier vehicle with a complete step-2
    // block, 5000 pulses already counted, and start settings that ask for a switch-off and a start
    // one day later. The checks show that none of it reaches the new installation.
    sim::SimLogger& van = Van(5000, sim::Calibration90(2, 1000, 9000, 250000));
    StartSettingsRecord& s = modGlobal.StartSettings;
    s.SwitchOff = true;
    s.StartNow = false;
    const OleDate later = OleDate::FromDateTime(kNow.addDays(1));
    s.StartAt = later;
    s.OptionBits = 0x01;
    s.TypeParameters = "5A50";
    Record(index).LoggerName = QStringLiteral("Van 7");

    const LoggerReply reply = Calibrate(4, {0, 12345, 0, 0, 0});
    EXPECT_EQ(reply.Result, ReplyResult(true));
    EXPECT_FALSE(reply.Failed);
    EXPECT_EQ(Sent(), kNewInstallation);
    EXPECT_EQ(Block(), "01000000000000303900000000CE7DFF");
    EXPECT_EQ(Record(index).CalStep, 1);
    EXPECT_EQ(Record(index).CalValues, (std::vector<double>{0, 12345, 0, 12345, 0}));
    // Started now, not switched off and not later; counting from 0.
    EXPECT_FALSE(van.SwitchedOff());
    EXPECT_EQ(StrToHex(van.StartBlock().substr(6, 6)), "010102000A00");
    // The mode sent with B2 as the second command, here as the logger stores it.
    EXPECT_EQ(van.Memory()[13], '\xA0');
    // The start record keeps what the next start run asked for; the mode is the installation's.
    EXPECT_TRUE(s.SwitchOff);
    EXPECT_FALSE(s.StartNow);
    EXPECT_EQ(s.StartAt, later);
    EXPECT_EQ(s.OptionBits, 0xA0);
    EXPECT_EQ(s.TypeParameters, "00000000");
    EXPECT_EQ(s.NewName, QStringLiteral("Van 7"));
    EXPECT_TRUE(boxes.Shown().empty());
}

// A restart belongs to step 4. Steps 0 and 3 send just the first half of kNewInstallation, which
// is the mode, the block and the name. No start block is written then, and CalStep stays as the
// dialog set it.
TEST_F(Calibrate90, OtherStepsWriteTheInstallationWithoutARestart) {
    for (const int32_t step : {0, 3}) {
        SCOPED_TRACE(step);
        const sim::SimLogger& van = Van(5000, sim::Calibration90(2, 1000, 9000, 250000));
        const LoggerReply reply = Calibrate(step, {0, 12345, 0, 0, 0});
        EXPECT_EQ(reply.Result, ReplyResult(true));
        EXPECT_EQ(Sent(), Calls(kNewInstallation.begin(), kNewInstallation.begin() + 5));
        EXPECT_EQ(Record(index).CalStep, step);
        EXPECT_TRUE(van.StartBlock().empty());
    }
}

TEST_F(Calibrate90, NoFactorFromTheKmAndPulsesWritesNothing) {
    struct Case {
        const char* Name;
        std::vector<double> CalValues;
    };
    // The factor is the km since the base divided by the pulses since the base, so neither may be
    // negative and the pulses may not be zero. With 20000 counted, a base of 20001 gives -1 pulse
    // and a base of 20000 gives none. Zero km are accepted and give factor 0, as the first test
    // shows.
    const Case cases[] = {
        {"a reading below the base", {0, 100000, 0, 99999, 0}},
        {"a count behind the base", {20001, 100000, 0, 100010, 0}},
        {"no pulse since the base", {20000, 100000, 0, 100010, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Van(20000);
        const std::string before = Block();
        const LoggerReply reply = Calibrate(2, c.CalValues);
        EXPECT_EQ(reply.Result, ReplyResult(false));
        EXPECT_TRUE(reply.Failed);
        // The count has to be read before the factor can be judged, so the run gets as far as AB.
        // The outcome is a plain false without a box, unlike a value too large for its field,
        // which shows error 22.
        EXPECT_EQ(Sent(), (Calls{"A0", "AB"}));
        EXPECT_EQ(Block(), before);
        EXPECT_TRUE(boxes.Shown().empty());
    }
}

TEST_F(Calibrate90, AValueBeyondItsFieldIsTheRunTimeErrorBeforeAnyWrite) {
    struct Case {
        const char* Name;
        int32_t Step;
        std::vector<double> CalValues;
        Calls Expected;
    };
    // Installations need no count and stop after A0, while calibrations have already read it with
    // AB. In the fourth case 1 km over 20000 pulses gives a factor of 50000, which fits, so the
    // base km alone causes the error. In the last, 85899.35 km over 20000 pulses is 4294.9675 m a
    // pulse, or 4294967500 millionths, just above 2^32.
    const Case cases[] = {
        {"base km of 2^32 at a new installation", 4, {0, k2To32, 0, 0, 0}, {"A0"}},
        {"negative base km at a reset", 0, {0, -1, 0, 0, 0}, {"A0"}},
        {"negative base count", 1, {-1, 100000, 0, 100010, 0}, {"A0", "AB"}},
        {"base km of 2^32", 2, {0, k2To32, 0, k2To32 + 1, 0}, {"A0", "AB"}},
        {"a factor of 2^32", 2, {0, 0, 0, 85899.35, 0}, {"A0", "AB"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Van(20000);
        // An installation changes these bits to A0. Finding 01 afterwards shows that the error
        // comes before the start record is touched, not only before the writes.
        modGlobal.StartSettings.OptionBits = 0x01;
        const std::string before = Block();
        const LoggerReply reply = Calibrate(c.Step, c.CalValues);
        EXPECT_TRUE(reply.Failed);
        EXPECT_TRUE(ShowedError22(boxes));
        EXPECT_EQ(Sent(), c.Expected);
        EXPECT_EQ(Block(), before);
        EXPECT_EQ(Record(index).Job, LoggerJob::JobNone);
        EXPECT_EQ(modGlobal.StartSettings.OptionBits, 0x01);
    }
}

TEST_F(Calibrate90, ACommandWithoutReplyEndsTheWriteThere) {
    struct Case {
        int32_t Step;
        std::vector<double> CalValues;
        const Calls& Commands;
    };
    const Case cases[] = {{4, {0, 12345, 0, 0, 0}, kNewInstallation},
                          {1, {0, 100000, 0, 100010, 0}, kCalibration}};
    for (const Case& c : cases)
        for (std::size_t n = 1; n <= c.Commands.size(); ++n) {
            SCOPED_TRACE(testing::Message() << "step " << c.Step << ", command " << n);
            Van(20000);
            LoggerRecord& r = Record(index);
            r.CalStep = c.Step;
            r.CalValues = c.CalValues;
            r.Job = LoggerJob::JobCalibrate;
            loggers->Calls.clear();
            // The silence is set between clearing the calls and starting the action, so the steps
            // of Calibrate() are written out here. Command n is counted from the first one of the
            // calibration.
            SilenceCommand(*loggers, n);
            const LoggerReply reply = Act(LoggerActionCode::Calibrate);
            EXPECT_EQ(reply.Result, ReplyResult(false));
            EXPECT_TRUE(reply.Failed);
            EXPECT_EQ(Sent(), Calls(c.Commands.begin(), c.Commands.begin() + static_cast<std::ptrdiff_t>(n)));
            // This holds even when only the last read-back of the restart is lost: the block is
            // already in the logger by then, but the record stays at step 4.
            EXPECT_EQ(Record(index).CalStep, c.Step);
        }
}

// The round trip: installed at 12345 km, a trip of 20000 pulses, then
// calibrated at 12355 km; the reads and the converter give the km readings.
TEST_F(Calibrate90, InstallationTripAndCalibrationGiveTheKmReadings) {
    sim::SimLogger& van = Van(5000, sim::Calibration90(2, 1000, 9000, 250000));
    ASSERT_EQ(Calibrate(4, {0, 12345, 0, 0, 0}).Result, ReplyResult(true));
    // The restart set the count back to 0, so these pulses are the whole trip and the earlier 5000
    // play no part.
    van.Drive(20000);

    ASSERT_EQ(Act(LoggerActionCode::Search, QStringLiteral("LgCo1")).Result, ReplyResult(true));
    EXPECT_EQ(Record(index).CalStep, 1);
    // The trip does not show yet. A step-1 block has no factor, so the read gives the base count
    // and the base km as the current ones too.
    EXPECT_EQ(Record(index).CalValues, (std::vector<double>{0, 12345, 0, 12345, 0}));
    ASSERT_EQ(Calibrate(1, {0, 12345, 0, 12355, 0}).Result, ReplyResult(true));

    // The calibration left the record at step 1. This search reads the new block and moves it to
    // step 2 with its factor.
    ASSERT_EQ(Act(LoggerActionCode::Search, QStringLiteral("LgCo1")).Result, ReplyResult(true));
    EXPECT_EQ(Record(index).CalStep, 2);
    EXPECT_EQ(Record(index).CalValues, (std::vector<double>{0, 12345, 20000, 12355, 0.5}));
    clsConv conv;
    ASSERT_TRUE(conv.Conv_90(index, van.Memory()));
    // The recording starts at the base, 12345 km, and 20000 pulses of 0.5 m add 10 km.
    EXPECT_EQ(Record(index).Series.EventValues, (std::vector<double>{12345, 12355}));
}

} // namespace
