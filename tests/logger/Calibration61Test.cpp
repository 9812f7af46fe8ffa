// The zero calibration of the acceleration logger: the commands it sends,
// the blocks it makes of the means, what the record keeps when it ends early,
// and a resting logger reading 0 g after it.

#include "LoggerFixture.h"

#include "comm/CommandTable.h"
#include "core/Conversions.h"
#include "core/LoggerTable.h"
#include "core/SeriesValues.h"
#include "sim/SensorPatterns.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace {

using Sent = std::vector<std::pair<int32_t, std::string>>;
using std::chrono::minutes;

const QString kId = QStringLiteral("7A0061");
const ReplyResult kZero{int16_t{0}};
// The record after the search of the built-in machine logger: offsets, levels, period.
const std::vector<double> kEarlier = {-12, 9, 2000, 2000, 4000};

// One raw sample of the calibration read-out.
struct Raw {
    double X;
    double Y;
    double Period;
};

// The built-in acceleration logger, found by a search; its read-outs are
// dump files of its memory, or samples a test gives in their place.
struct Calibrate61 : LoggerFixture {
    QTemporaryDir temp;
    QTemporaryDir data;
    LoggerRoutines routines = ProgramRoutines();
    std::optional<std::vector<Raw>> script; // the raw read-out in place of the logger's
    int32_t scriptedChannels = 3;
    std::size_t dropAt = 0; // the command (from 1) that gets no reply; 0: none

    void SetUp() override {
        LoggerFixture::SetUp();
        modGlobal.AppTempPath = temp.path();
        modGlobal.AppMVLPath = data.path();
        // Taken before the member is replaced, so that the new routine can still call the
        // program's own read-out when no script is set.
        const ReadOutRoutine readOut = routines.ReadOut;
        routines.ReadOut = [this, readOut](clsLogger& logger, int16_t i, bool NoFile) {
            if (!script)
                return readOut(logger, i, NoFile);
            LoggerRecord& r = Record(i);
            r.ChannelSet = scriptedChannels;
            r.Series.Values.clear();
            for (const Raw& s : *script)
                r.Series.Values.insert(r.Series.Values.end(), {s.X, s.Y, s.Period});
            // A sample takes three values with channel set 3 and one otherwise. The cut makes the
            // length match: two samples with one channel keep 2 of the 6 values.
            r.Series.Values.resize(script->size() * static_cast<std::size_t>(scriptedChannels == 3 ? 3 : 1));
            r.SampleCount = static_cast<int32_t>(script->size());
            return true;
        };
        MakeLogger(routines);
        loggers->Intercept = [this](const QString& id, int32_t cmd, const std::string&) {
            return Answer(id, cmd);
        };
        loggers->Add(*sim::SensorLogger(kId.toStdString(), 6.1f, 32));
        ASSERT_EQ(Act(LoggerActionCode::Search, QStringLiteral("LgCo1")).Result, ReplyResult(true));
        ASSERT_EQ(Record(0).CalValues, kEarlier);
        // The search's commands are dropped, so that dropAt and the expected lists count from the
        // calibration's first command.
        loggers->Calls.clear();
    }

    std::optional<std::string> Answer(const QString& id, int32_t cmd) {
        // The call being answered is already in the list, so the list's size is this command's
        // number and a dropAt of 0 never matches.
        if (loggers->Calls.size() == dropAt)
            return std::string();
        if (cmd != comm::Cmd::ReadMemory)
            return std::nullopt;
        // A memory read is answered with the path of a file and not with the bytes, so the
        // simulator's blocks are joined into one dump file. The file object closes on leaving the
        // function, which writes the data out before the caller has the path.
        std::string dump;
        for (const std::string& block : Sim().Dump())
            dump += block;
        const QString path = QDir(temp.path()).filePath(id + QStringLiteral(".tmp"));
        QFile file(path);
        // EXPECT, because ASSERT can only be used in a function that returns void.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(dump.data(), static_cast<qint64>(dump.size()));
        return path.toStdString();
    }
    sim::SimLogger& Sim() { return loggers->Logger(0); }
    LoggerReply Calibrate() {
        Record(0).Job = LoggerJob::JobCalibrate;
        Record(0).State = LoggerState::StateNotCalibrated; // as the dialog leaves it
        return Act(LoggerActionCode::Calibrate);
    }
    Sent Calls() const {
        Sent sent;
        for (const auto& call : loggers->Calls)
            sent.emplace_back(call.Cmd, call.Param);
        return sent;
    }
    std::string MemoryHex(std::size_t Address) { return StrToHex(Sim().Memory().substr(Address, 8)); }
};

struct Blocks {
    const char* Name;
    std::vector<Raw> Samples;
    const char* Reference;
    const char* Offsets;
    std::vector<double> CalValues;
};

TEST_F(Calibrate61, TheMeansGiveTheOffsetsToHalfThePeriodAndTheReference) {
    // An offset is half the period less the mean: 1000 - 980 = 20 and 1000 - 1100 = -100, stored
    // as 0014 and FF9C in two's complement. The reference block holds the three means. In the
    // second case halves go to the even neighbour: 997.5 and 996.5 to 998 and 996, 2.5 and 3.5 to
    // 2 and 4. After the offsets come an FF and a CRC-16 (polynomial 1021 hex, start 0) over all
    // five bytes, 5D43 in the first case.
    const Blocks cases[] = {
        {"980, 1100, 2000", {{979, 1099, 1999}, {981, 1101, 2001}}, "03D4044C07D0FFFF", "0014FF9CFF5D43FF",
         {20, -100, 980, 1100, 2000}},
        {"offsets of 2.5 and 3.5", {{997, 996, 2000}, {998, 997, 2000}}, "03E603E407D0FFFF", "00020004FF3F5CFF",
         {2, 4, 998, 996, 2000}},
    };
    for (const Blocks& c : cases) {
        SCOPED_TRACE(c.Name);
        loggers->Calls.clear();
        script = c.Samples;
        const LoggerReply reply = Calibrate();
        EXPECT_FALSE(reply.Failed);
        EXPECT_EQ(reply.Result, kZero);
        const std::string reference = std::string(c.Reference) + "0036";
        const std::string offsets = std::string(c.Offsets) + "0026";
        // The reference goes out before the offsets, and the search after them reads both blocks
        // back. The scripted read-out sends nothing, so no status or memory read stands between
        // the calibrate command and the writes.
        EXPECT_EQ(Calls(), (Sent{{comm::Cmd::Connect, ""},
                                 {comm::Cmd::WriteData, "01010101010114A00006"},
                                 {comm::Cmd::Calibrate, ""},
                                 {comm::Cmd::WriteData, reference},
                                 {comm::Cmd::WriteData, offsets},
                                 {comm::Cmd::Search, ""},
                                 {comm::Cmd::Connect, ""},
                                 {comm::Cmd::ReadBlock, "0026"},
                                 {comm::Cmd::ReadBlock, "0036"}}));
        EXPECT_EQ(MemoryHex(0x36), c.Reference);
        EXPECT_EQ(MemoryHex(0x26), c.Offsets);
        // The settings read took the new offsets from the logger.
        EXPECT_EQ(Record(0).CalValues, c.CalValues);
        EXPECT_EQ(Record(0).Job, LoggerJob::JobNone);
    }
}

TEST_F(Calibrate61, TheUserInterfaceRunsWhileTheSamplesAreSummed) {
    // The run has to let the event loop work at least once per sample, 500 times in all, or the
    // window would stand still during the sum.
    script = std::vector<Raw>(500, Raw{1000, 1000, 2000});
    const int before = clock.EventDispatches();
    EXPECT_FALSE(Calibrate().Failed);
    EXPECT_GE(clock.EventDispatches() - before, 500);
}

struct Unanswered {
    std::size_t Command;
    int32_t Cmd;
    bool LastSent; // nothing after it was sent
    // True once both blocks are written: the logger then holds the new offsets, and the record has
    // to show them even though the run failed afterwards.
    bool OffsetsTaken;
};

TEST_F(Calibrate61, ACommandWithoutReplyEndsTheRunAndTheRecordKeepsWhatTheLoggerHolds) {
    // The read-out's own status read and memory read come after the calibrate command.
    const Unanswered cases[] = {
        {1, comm::Cmd::Connect, true, false},     {2, comm::Cmd::WriteData, true, false},
        {3, comm::Cmd::Calibrate, true, false},   {5, comm::Cmd::ReadMemory, true, false},
        {6, comm::Cmd::WriteData, true, false},   {7, comm::Cmd::WriteData, true, false},
        {8, comm::Cmd::Search, true, true},       {9, comm::Cmd::Connect, true, true},
        {10, comm::Cmd::ReadBlock, false, true},  {11, comm::Cmd::ReadBlock, true, true},
    };
    // Half of 4000 is 2000, so the offsets come to 100 and -130.
    sim::RestCounts rest{1900, 2130, 4000};
    Sim().SetRestCounts(rest);
    // Near the rest's means; the noise of the samples decides the last count.
    const auto near = [](double value, double wanted) { return std::fabs(value - wanted) <= 1.0; };
    for (const Unanswered& c : cases) {
        SCOPED_TRACE(c.Command);
        // Put back each time, as a case that takes the new offsets would leave them for the next.
        Record(0).CalValues = kEarlier;
        loggers->Calls.clear();
        dropAt = c.Command;
        const LoggerReply reply = Calibrate();
        EXPECT_TRUE(reply.Failed);
        // The number is 0 on failure as on success; only Failed tells the two apart.
        EXPECT_EQ(reply.Result, kZero);
        const Sent sent = Calls();
        // Fatal, since the next check indexes the list at this command.
        ASSERT_GE(sent.size(), c.Command);
        EXPECT_EQ(sent[c.Command - 1].first, c.Cmd);
        if (c.LastSent) {
            EXPECT_EQ(sent.size(), c.Command);
        }
        const std::vector<double>& cal = Record(0).CalValues;
        if (!c.OffsetsTaken) {
            EXPECT_EQ(cal, kEarlier);
            continue;
        }
        EXPECT_EQ(Record(0).State, LoggerState{0}); // set for the search, which leaves it
        ASSERT_EQ(cal.size(), 5u);
        EXPECT_TRUE(near(cal[0], 100) && near(cal[1], -130)) << cal[0] << " " << cal[1];
        EXPECT_TRUE(near(cal[2], 1900) && near(cal[3], 2130) && near(cal[4], 4000));
        // Record and logger must agree: the two bytes at 0x26 are the first offset as four hex
        // digits.
        EXPECT_EQ(StrToHex(Sim().Memory().substr(0x26, 2)), Hex4(cal[0]));
    }
    dropAt = 0;
}

TEST_F(Calibrate61, ValuesThatDoNotFitEndTheRunWithBox22BeforeABlockIsWritten) {
    const struct {
        const char* Name;
        std::vector<Raw> Samples;
        int32_t Channels;
    } cases[] = {
        {"a mean beyond 16 bits", {{32767, 1000, 2000}, {32768, 1000, 2000}}, 3},
        {"one axis read out", {{1000, 1000, 2000}, {1000, 1000, 2000}}, 1},
    };
    // The record is reset for each case, so that unchanged values afterwards prove that this run
    // took nothing over.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Record(0).CalValues = kEarlier;
        loggers->Calls.clear();
        boxes.Clear();
        script = c.Samples;
        scriptedChannels = c.Channels;
        const LoggerReply reply = Calibrate();
        EXPECT_TRUE(reply.Failed);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_TRUE(boxes.Shown()[0].text.startsWith(LangText(103) + QStringLiteral("22")));
        // Calibrate as the last command shows that neither write was begun, so the logger keeps
        // its old reference and offsets.
        EXPECT_EQ(Calls().back().first, comm::Cmd::Calibrate);
        EXPECT_EQ(Record(0).CalValues, kEarlier);
        EXPECT_EQ(Record(0).Job, LoggerJob::JobNone);
    }
}

TEST_F(Calibrate61, ALoggerAtRestReadsZeroOnBothAxesAfterItsCalibration) {
    // With its earlier offsets this rest reads -0.7 g on X and +0.9 g on Y.
    Sim().SetRestCounts({1900, 2130, 4000});
    const LoggerReply reply = Calibrate();
    ASSERT_FALSE(reply.Failed);

    // Two minutes at one sample a second account for the 120 in the count below.
    clock.Advance(minutes(2));
    Record(0).Job = LoggerJob::JobReadOut;
    ASSERT_FALSE(Act(LoggerActionCode::RunJobs).Failed);
    const LoggerRecord& r = Record(0);
    EXPECT_EQ(r.State, LoggerState::StateRead);
    ASSERT_EQ(r.ChannelSet, 3);
    EXPECT_GE(r.SampleCount, 20 + 120);
    // The comparison is exact although the raw samples carry noise, so a remainder of even a small
    // fraction of a g fails the test.
    for (std::size_t k = 0; k < static_cast<std::size_t>(r.SampleCount); ++k)
        for (int32_t axis : {0, 1})
            ASSERT_EQ(SeriesValues::Value(r.Series, 3, k, axis), 0.0) << k << " " << axis;
    EXPECT_EQ(QDir(data.path()).entryList(QDir::Files).size(), 1);
}

} // namespace
