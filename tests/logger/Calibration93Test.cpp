// The pulse logger's calibration write on a simulated logger: the block and
// the counter it sends, and what the read-back finds.

#include "CommandTrace.h"
#include "LoggerFixture.h"

#include "core/Conversions.h"
#include "core/LoggerTable.h"
#include "core/LoggerTypes.h"
#include "sim/SettingsAreas.h"
#include "sim/VoltagePatterns.h"

namespace {

using Calls = std::vector<std::string>;

const QString kId = QStringLiteral("7A0093");

// Factor 0.25 with 2 decimals and the unit m (CRC BA F0), the counter at 1500.
const Calls kWrite = {"A0", "BF 00000019026D2020BAF0FFFFFFFFFFFF0020", "B4 000249F0", "AD 0010", "AD 0020",
                      "AB"};

// Meter() sets up the simulated logger and its record, Calibrate() fills in the dialog's values
// and runs the job, and Sent() and Memory() show the result. Meter() has to run before each
// calibration that is to start from known contents, since it replaces the records and index.
struct Calibrate93 : LoggerFixture {
    int16_t index = 0;

    // A pulse logger named "Meter" at factor 1.234 m3, counter 1000, found by a search.
    void Meter() {
        modGlobal.Loggers.clear();
        MakeLogger(ProgramRoutines());
        // Three decimals and the unit m3 occur in none of the calibrations below, so a field that
        // was not written would show up in the read-back.
        sim::SimLoggerSetup setup;
        setup.LoggerID = kId.toStdString();
        setup.TypeCode = 9.3f;
        sim::PlaceAreas(
            setup.Image,
            {sim::NameArea("Meter"), sim::MeterCalibration(1234, 3, "m3"), {0x30, Bytes("000003E8")}});
        loggers->Add(setup);
        EXPECT_EQ(Act(LoggerActionCode::Search, QStringLiteral("LgCo1")).Result, ReplyResult(true));
        index = FindLogger(kId, 0, 0);
        boxes.Clear();
    }
    // The dialog's values and the calibrate job; the reply of the action.
    LoggerReply Calibrate(double Factor, int32_t Decimals, const char* Unit, double Reading) {
        LoggerRecord& r = Record(index);
        r.CalValues = {Factor};
        r.Decimals = Decimals;
        r.Unit = QString::fromLatin1(Unit);
        // The reading is given in the unit, not in pulses. It is sent times ten to the power of
        // Decimals, whatever the factor: 1500 with two decimals goes out as 150000 (000249F0).
        r.CounterReading = Reading;
        r.Job = LoggerJob::JobCalibrate;
        loggers->Calls.clear();
        return Act(LoggerActionCode::Calibrate);
    }
    std::string Memory(std::size_t Address, std::size_t Count) const {
        return StrToHex(loggers->Logger(0).Memory().substr(Address, Count));
    }
    Calls Sent() const { return SentCommands(*loggers); }
};

TEST_F(Calibrate93, FactorUnitAndCounterAreWrittenAndReadBack) {
    struct Case {
        const char* Name;
        double Factor;
        int32_t Decimals;
        const char* Unit;
        double Reading;
        std::string Block;
        std::string Counter;
        const char* UnitRead;
        const char* NumberFormat;
    };
    // The block is the scaled factor in four bytes, the decimals as a plain number, three
    // characters of unit, two CRC bytes and six bytes FF. For 0.25 with two decimals that is
    // 00000019 (25) and 02, then 6D2020 for m padded with spaces.
    const Case cases[] = {
        {"0.25 m", 0.25, 2, "m", 1500, "BF 00000019026D2020BAF0FFFFFFFFFFFF0020", "B4 000249F0", "m", "0.00"},
        {"one decimal", 0.5, 1, "Imp", 1500,
         "BF 0000000501496D70"
         "D53EFFFFFFFFFFFF0020",
         "B4 00003A98", "Imp", "0.0"},
        {"a unit of five cut to three", 4, 0, "Liter", 20,
         "BF 00000004004C6974"
         "6E6BFFFFFFFFFFFF0020",
         "B4 00000014", "Lit", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Meter();
        const LoggerReply reply = Calibrate(c.Factor, c.Decimals, c.Unit, c.Reading);
        EXPECT_EQ(reply.Result, ReplyResult(true));
        EXPECT_FALSE(reply.Failed);
        // The block goes out before the counter. The two AD reads then fetch the settings again,
        // and AB at the end fetches the live counter.
        EXPECT_EQ(Sent(), (Calls{"A0", c.Block, c.Counter, "AD 0010", "AD 0020", "AB"}));
        const LoggerRecord& r = Record(index);
        EXPECT_EQ(r.CalValues, std::vector<double>{c.Factor});
        EXPECT_EQ(r.Decimals, c.Decimals);
        EXPECT_EQ(r.Unit, QString::fromLatin1(c.UnitRead));
        EXPECT_EQ(r.NumberFormat, QString::fromLatin1(c.NumberFormat));
        EXPECT_DOUBLE_EQ(r.CounterReading, c.Reading);
        EXPECT_NE(r.State, LoggerState::StateNotCalibrated);
        EXPECT_TRUE(boxes.Shown().empty());

        // The next search reads the same.
        ASSERT_EQ(Act(LoggerActionCode::Search, QStringLiteral("LgCo1")).Result, ReplyResult(true));
        // Here the reading is worked out from the logger's counter with the decimals just stored,
        // for example 150000 / 100 = 1500.
        EXPECT_DOUBLE_EQ(Record(index).CounterReading, c.Reading);
        EXPECT_EQ(Record(index).Unit, QString::fromLatin1(c.UnitRead));
    }
}

TEST_F(Calibrate93, AScaledValueOf2To31IsTheRunTimeErrorBeforeAnyWrite) {
    struct Case {
        const char* Name;
        double Factor;
        int32_t Decimals;
        double Reading;
    };
    // The scaled values are signed 32-bit numbers, so 2^31 is the first that does not fit.
    // 214748364.8 with one decimal reaches exactly that, although the typed number itself is far
    // below the limit.
    const Case cases[] = {
        {"a counter of 2^31", 1, 0, 2147483648.0},
        {"a counter scaled to 2^31", 0.5, 1, 214748364.8},
        {"a factor scaled to 2^31", 214748364.8, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Meter();
        // These 20 bytes take in the 16-byte calibration block and the four-byte counter behind it
        // at 0x30.
        const std::string before = Memory(0x20, 0x14);
        const LoggerReply reply = Calibrate(c.Factor, c.Decimals, "m", c.Reading);
        EXPECT_TRUE(reply.Failed);
        EXPECT_TRUE(ShowedError22(boxes));
        // Both numbers are checked before the first write. A counter that does not fit therefore
        // holds back the block as well, although the block is sent first.
        EXPECT_EQ(Sent(), Calls{"A0"});
        EXPECT_EQ(Memory(0x20, 0x14), before);
        EXPECT_EQ(Record(index).Job, LoggerJob::JobNone);
    }
}

TEST_F(Calibrate93, ACommandWithoutReplyEndsTheWriteThere) {
    struct Case {
        std::size_t Silent;
        ReplyResult Reply;
        double Reading; // what the record shows afterwards
    };
    // Silence up to the counter write (commands 1 to 3) gives the integer zero, and silence in the
    // settings read-back (4 and 5) gives false. The live value (6) may be missing, and the job
    // still succeeds.
    const Case cases[] = {
        {1, int16_t{0}, 1500}, {2, int16_t{0}, 1500}, {3, int16_t{0}, 1500}, {4, false, 1500},
        {5, false, 1500},      {6, true, 1500}, // a missing live value leaves the reading as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Silent);
        Meter();
        LoggerRecord& r = Record(index);
        r.CalValues = {0.25};
        r.Decimals = 2;
        r.Unit = QStringLiteral("m");
        // The logger was set up with 1000 in its counter, so a 1500 found afterwards is the
        // dialog's value left in place, or the new counter read back.
        r.CounterReading = 1500;
        r.Job = LoggerJob::JobCalibrate;
        loggers->Calls.clear();
        SilenceCommand(*loggers, c.Silent);
        const LoggerReply reply = Act(LoggerActionCode::Calibrate);
        EXPECT_EQ(reply.Result, c.Reply);
        EXPECT_EQ(reply.Failed, c.Reply != ReplyResult(true));
        // The unanswered command is the last one sent: it is not repeated, and nothing follows it.
        EXPECT_EQ(Sent(), Calls(kWrite.begin(), kWrite.begin() + static_cast<std::ptrdiff_t>(c.Silent)));
        EXPECT_DOUBLE_EQ(Record(index).CounterReading, c.Reading);
    }
}

} // namespace
