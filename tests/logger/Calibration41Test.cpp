// The temperature offset of the 4.1 logger: the commands it takes, what the
// logger keeps around the block, and the read-outs after it.

#include "MemoryWriteFixture.h"

#include "core/ErrorBox.h"
#include "core/LoggerTypes.h"
#include "sim/SettingsAreas.h"
#include "sim/TemperaturePattern.h"

namespace {

using namespace std::string_literals;

const QString kId = QStringLiteral("7A0041");
constexpr int32_t kConnect = comm::Cmd::Connect;
constexpr int32_t kReadBlock = comm::Cmd::ReadBlock;
constexpr int32_t kWrite = comm::Cmd::WriteData;

struct Calibrate41 : MemoryWriteFixture {
    int16_t index = -1;

    // The calibrated logger with a short recording; 0xFF around its block unless Areas say otherwise.
    void Logger(const std::vector<sim::MemoryArea>& Areas = {}) {
        sim::SimLoggerSetup setup = sim::SettingsLogger(kId.toStdString(), 4.1f);
        sim::PlaceAreas(setup.Image, Areas);
        index = Found(setup);
    }
    // The job takes its input from the record, so offset and decimals are put there before it
    // starts; afterwards the same fields show what the job made of them.
    LoggerReply Calibrate(double Offset, int32_t Decimals) {
        Record(index).CalValues[0] = Offset;
        Record(index).Decimals = Decimals;
        return Job(index, LoggerJob::JobCalibrate, LoggerActionCode::Calibrate);
    }
    // The exchange of a full run: connect, read the 16 bytes from 0x20, write them back in two
    // halves. A write's parameter is eight bytes in hex followed by the four-digit address. The
    // read has to come first, because the writes also carry bytes that are not part of the offset
    // and must go back as they were.
    static Trace Writes(const std::string& First, const std::string& Second) {
        return {{kConnect, ""}, {kReadBlock, "0020"}, {kWrite, First + "0020"}, {kWrite, Second + "0028"}};
    }
};

struct Offset {
    double Value;
    int32_t Decimals;
    const char* First;  // the bytes at 0x20 to 0x27
    const char* Second; // the bytes at 0x28 to 0x2F
    double ReadBack;
    int32_t DecimalsAfter;
};

TEST_F(Calibrate41, TheBlockHoldsSignWholeDegreesFractionAndDecimals) {
    // The offset sits at 0x26 in 1/256 °C with the top bit as its sign, not as two's complement:
    // 1.5 is 384, 0180 hex, and -1.5 is 8180. The decimals follow at 0x28, where 9 is cut to 06,
    // then a CRC-16 (polynomial 1021 hex, start 0) over these three bytes; 00 00 01 gives 1021.
    // 127.999 would round up to 32768, which is the sign bit, so it stays at 7FFF.
    const Offset cases[] = {
        {1.5, 1, "FFFFFFFFFFFF0180", "013C89FFFFFFFFFF", 1.5, 1},
        {-0.25, 1, "FFFFFFFFFFFF8040", "0126B7FFFFFFFFFF", -0.25, 1},
        {-1.5, 1, "FFFFFFFFFFFF8180", "0107D3FFFFFFFFFF", -1.5, 1},
        {0.03, 1, "FFFFFFFFFFFF0008", "019988FFFFFFFFFF", 0.03125, 1}, // 7.68 in 1/256 °C
        {0, 1, "FFFFFFFFFFFF0000", "011021FFFFFFFFFF", 0, 1},
        {1.5, 9, "FFFFFFFFFFFF0180", "064C6EFFFFFFFFFF", 1.5, 6},
        {127.999, 1, "FFFFFFFFFFFF7FFF", "01E7E7FFFFFFFFFF", 127 + 255 / 256.0, 1}, // fraction kept to a byte
    };
    for (const Offset& c : cases) {
        SCOPED_TRACE(c.Value);
        // Each case needs a new logger, or it would start from the block that the case before it
        // wrote.
        ClearLoggers();
        MakeLogger(ProgramRoutines());
        Logger();
        const LoggerReply reply = Calibrate(c.Value, c.Decimals);
        EXPECT_EQ(reply.Result, ReplyResult(true));
        EXPECT_FALSE(reply.Failed);
        EXPECT_EQ(Sent(), Writes(c.First, c.Second));
        EXPECT_EQ(Record(index).Decimals, c.DecimalsAfter);
        EXPECT_EQ(Record(index).Job, LoggerJob::JobNone);

        // The search reads the block back, so the decoding is checked too: 0.03 went out as 8/256
        // and returns as 0.03125.
        ASSERT_TRUE(Search());
        EXPECT_DOUBLE_EQ(Record(index).CalValues[0], c.ReadBack);
        EXPECT_EQ(Record(index).Decimals, c.DecimalsAfter);
    }
}

TEST_F(Calibrate41, WhatTheLoggerHoldsBesideTheBlockStays) {
    // The s suffix keeps the leading zero byte; a plain literal would convert to an empty string
    // here.
    const std::string layoutBStart = "\x00\x15\x08\x13\x05\x24"s; // second, minute, hour, day, month, year
    Logger({{0x20, layoutBStart}, {0x2B, "\x11\x22\x33\x44\x55"}});
    EXPECT_EQ(Calibrate(1.5, 1).Result, ReplyResult(true));
    // 3C89 is the same check as for 1.5 between FF bytes, since it covers only 0x26 to 0x28. The
    // six bytes before and the five after go back unchanged.
    EXPECT_EQ(Sent(), Writes("001508130524" "0180", "013C89" "1122334455"));
    EXPECT_EQ(MemoryHex(0x20, 16), "0015081305240180013C891122334455");
}

TEST_F(Calibrate41, OffsetsBeyondTheBlockAreRefusedBeforeAnyCommand) {
    Logger();
    // Seven bits hold the whole degrees, so 128 is too much with either sign. Decimals still at 9
    // show that the refusal comes before the cut to 6.
    for (const double offset : {128.0, -128.0, 300.5}) {
        SCOPED_TRACE(offset);
        const LoggerReply reply = Calibrate(offset, 9);
        EXPECT_EQ(reply.Result, ReplyResult(false));
        EXPECT_TRUE(reply.Failed);
        EXPECT_TRUE(Sent().empty());
        EXPECT_EQ(Record(index).Decimals, 9); // nothing in the record changed
        EXPECT_EQ(Record(index).StatusColor, LoggerColor::Red);
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(Calibrate41, EveryCommandWithoutAnAnswerEndsTheWrite) {
    // A reply of full length with one byte changed. It has to be refused like silence, or the
    // writes would carry back a wrong block.
    const std::string damagedBlock = LoggerReplyBytes(kId, 0xCD, std::string(16, '\xFF')).replace(5, 1, "\x00"s);
    const struct {
        const char* Name;
        std::size_t Number;
        std::string Reply;
    } cases[] = {
        {"a silent connect", 1, ""},
        {"no block", 2, ""},
        {"a damaged block", 2, damagedBlock},
        {"no answer to the first write", 3, ""},
        {"no answer to the second write", 4, ""},
    };
    const Trace all = Writes("FFFFFFFFFFFF0180", "013C89FFFFFFFFFF");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ClearLoggers();
        MakeLogger(ProgramRoutines());
        Logger();
        ReplyAt(c.Number, c.Reply);
        const LoggerReply reply = Calibrate(1.5, 1);
        EXPECT_EQ(reply.Result, ReplyResult(false));
        EXPECT_TRUE(reply.Failed);
        // The trace ends with the unanswered command: for Number 3 that is connect, read and first
        // write, and the second half must not follow.
        EXPECT_EQ(Sent(), Trace(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(c.Number)));
        EXPECT_EQ(Record(index).StatusColor, LoggerColor::Red);
        EXPECT_EQ(Record(index).Job, LoggerJob::JobNone);
    }
}

TEST_F(Calibrate41, ARecordWithoutItsOffsetGivesTheErrorBoxAndLeavesNoJob) {
    Logger();
    sim::SimLoggerSetup second = sim::SettingsLogger("7A0141", 4.1f);
    loggers->Add(second);
    ASSERT_EQ(Act(LoggerActionCode::Search, QStringLiteral("LgCo2")).Result, ReplyResult(true));
    // With CalValues empty there is no element 0 to take the offset from. The second record holds
    // a calibrate job as well, to show that the failure clears both jobs and not just the one at
    // index.
    Record(index).CalValues.clear();
    Record(1).Job = LoggerJob::JobCalibrate;
    const LoggerReply reply = Job(index, LoggerJob::JobCalibrate, LoggerActionCode::Calibrate);
    EXPECT_TRUE(reply.Failed);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].text.startsWith(LangText(103) + QStringLiteral("22")));
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Record(index).Job, LoggerJob::JobNone);
    EXPECT_EQ(Record(1).Job, LoggerJob::JobNone);
}

// The read-out's values before and after an offset, on a recording of two-byte
// samples and on one whose flag byte asks for one-byte samples.
TEST_F(Calibrate41, AnOffsetShiftsTwoByteSamplesOnly) {
    for (const bool twoBytes : {true, false}) {
        for (const double offset : {1.5, -1.5}) {
            SCOPED_TRACE(testing::Message() << (twoBytes ? "two-byte " : "one-byte ") << offset);
            ClearLoggers();
            MakeLogger(ProgramRoutines());
            sim::TemperaturePattern pattern;
            pattern.Samples = 40;
            sim::SimLoggerSetup setup = sim::PatternLogger(kId.toStdString(), 4.1f, pattern);
            if (!twoBytes)
                setup.Image[13] = '\0';
            index = Found(setup);
            ASSERT_TRUE(ReadOut(index));
            // This has to be a copy, as the second read-out refills the same record.
            const std::vector<double> before = Record(index).Series.Values;
            ASSERT_FALSE(before.empty());

            ASSERT_EQ(Calibrate(offset, 1).Result, ReplyResult(true));
            ASSERT_TRUE(Search());
            ASSERT_TRUE(ReadOut(index));
            const std::vector<double>& after = Record(index).Series.Values;
            ASSERT_EQ(after.size(), before.size());
            // 1.5 is exactly 384/256, so the stored offset loses nothing and the tolerance only
            // covers floating-point sums.
            for (std::size_t k = 0; k < after.size(); ++k)
                EXPECT_NEAR(after[k], before[k] + (twoBytes ? offset : 0.0), 1e-9) << k;
        }
    }
}

} // namespace
