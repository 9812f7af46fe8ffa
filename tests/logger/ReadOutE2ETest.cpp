// The read-out end to end: search, then a read-out of every logger found, over
// the serial transport (a pseudo-terminal to the simulator) and over the IrDA
// library transport (the simulator's infrared medium).

#include "ReadOutE2EFixture.h"

#include "logger/clsLogger.h"
#include "sim/TemperaturePattern.h"
#include "tests/platform/IrMediumFixture.h"

#include <algorithm>
#include <memory>

namespace {

const char* const kIds[] = {"7A0141", "7A0241", "7A0342"};

sim::SimLoggerSetup Logger(const char* id) {
    sim::TemperaturePattern pattern;
    pattern.Samples = 600;
    return sim::PatternLogger(id, id[5] == '2' ? 4.2f : 4.1f, pattern);
}

class ReadOutE2ETest : public ReadOutE2E {
protected:
    static void Search(clsLogger& logger) {
        LoggerReply reply;
        logger.ActionLogger(QStringLiteral("LgCo3"), reply, LoggerActionCode::Search);
    }
    // Reads out every logger found.
    static LoggerReply ReadAll(clsLogger& logger) {
        for (LoggerRecord& r : modGlobal.Loggers)
            r.Job = LoggerJob::JobReadOut;
        return ReadMarked(logger);
    }
    static LoggerReply ReadMarked(clsLogger& logger) {
        LoggerReply reply;
        logger.ActionLogger(QString(), reply, LoggerActionCode::RunJobs);
        return reply;
    }
    static LoggerReply SearchAndReadAll() {
        clsLogger logger;
        Search(logger);
        return ReadAll(logger);
    }
    // Never a wrong or truncated file: each file there is exact, and a failed record has none.
    void ExpectNoWrongFile() {
        for (const char* id : kIds) {
            const LoggerRecord* r = Found(id);
            if (r && r->StatusColor == LoggerColor::Red)
                EXPECT_TRUE(r->DataFile.isEmpty()) << id;
            else if (r && !r->DataFile.isEmpty())
                ExpectExactFile(id);
        }
    }
};

class SerialReadOut : public ReadOutE2ETest {
protected:
    void SetUp() override {
        ReadOutE2ETest::SetUp();
        for (const char* id : kIds) {
            sim::SimLoggerSetup setup = Logger(id);
            setup.BlocksAfterMarker = 2; // the serial read stops on silence, not at the marker
            simulated[id] = &simulator.AddLineLogger(std::move(setup));
        }
        ASSERT_TRUE(simulator.Start()) << simulator.Error();
        UseLine(simulator);
    }
    void TearDown() override {
        LeaveLine();
        ReadOutE2ETest::TearDown();
    }
    sim::LoggerSimulator simulator;
};

TEST_F(SerialReadOut, EveryLoggerFoundGivesAnExactMeasurementFile) {
    const LoggerReply reply = SearchAndReadAll();
    EXPECT_FALSE(reply.Failed);
    EXPECT_EQ(DataFiles().size(), 3);
    for (const char* id : kIds)
        ExpectExactFile(id);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(SerialReadOut, DamageBeforeTheMarkerFailsTheRecordWithoutAFile) {
    clsLogger logger;
    Search(logger);
    ASSERT_EQ(GetLastLoggerIndex(), 2);
    simulator.Faults().SetRates(0, 0, 1.0); // every block of every dump damaged
    modGlobal.Loggers[0].Job = LoggerJob::JobReadOut;
    EXPECT_TRUE(ReadMarked(logger).Failed);
    EXPECT_TRUE(DataFiles().isEmpty());
    EXPECT_EQ(modGlobal.Loggers[0].StatusColor, LoggerColor::Red);
    ExpectNoWrongFile();
}

TEST_F(SerialReadOut, DamageOnlyAfterTheMarkerStillGivesAnExactFile) {
    clsLogger logger;
    Search(logger);
    const char* id = kIds[0];
    simulator.Faults().CorruptDumpBlock(simulated.at(id)->Dump().size() - 1);
    modGlobal.Loggers[static_cast<std::size_t>(FindLogger(QString::fromLatin1(id), 0, 0))].Job =
        LoggerJob::JobReadOut;
    EXPECT_FALSE(ReadMarked(logger).Failed);
    ExpectExactFile(id);
    EXPECT_TRUE(boxes.Shown().empty());
    const auto received = simulated.at(id)->Received();
    EXPECT_EQ(std::count_if(received.begin(), received.end(),
                            [](const sim::ReceivedCommand& c) { return c.Name == "CmdReadMemory"; }),
              1); // taken as it came, not read again
}

TEST_F(SerialReadOut, ADamagedBlockIsReadAgainAndTheFileIsExact) {
    clsLogger logger;
    Search(logger);
    simulator.Faults().CorruptDumpBlock(20); // the first read-out's dump only
    EXPECT_FALSE(ReadAll(logger).Failed);
    for (const char* id : kIds)
        ExpectExactFile(id);
}

// A link that drops in every memory read: each wait of the transport arms the
// drop again for the next stream.
class DroppingClock final : public platform::Clock {
public:
    DroppingClock(sim::FaultInjector& faults, std::size_t after) : faults_(faults), after_(after) {}
    std::chrono::milliseconds Elapsed() override { return fast_.Elapsed(); }
    QDateTime Now() override { return fast_.Now(); }
    void Sleep(std::chrono::milliseconds duration) override {
        faults_.DropLinkAfter(after_);
        fast_.Sleep(duration);
    }
    void ProcessEvents() override {}

private:
    testing_support::FastClock fast_{ReadOutE2E::kSpeed};
    sim::FaultInjector& faults_;
    std::size_t after_;
};

TEST_F(SerialReadOut, ALinkThatKeepsDroppingFailsTheRecordWithoutAFile) {
    clsLogger logger;
    Search(logger);
    ASSERT_EQ(GetLastLoggerIndex(), 2);
    modGlobal.Loggers[0].Job = LoggerJob::JobReadOut;
    DroppingClock dropping(simulator.Faults(), 500);
    platform::ScopedClock useDropping(dropping);
    EXPECT_TRUE(ReadMarked(logger).Failed);
    EXPECT_EQ(modGlobal.Loggers[0].StatusColor, LoggerColor::Red);
    EXPECT_TRUE(DataFiles().isEmpty());
}

TEST_F(SerialReadOut, ALinkDroppedOnceIsReadAgainAndLeavesNoWrongFile) {
    clsLogger logger;
    Search(logger);
    simulator.Faults().DropLinkAfter(500);
    ReadAll(logger);
    ExpectNoWrongFile();
}

class IrDAReadOut : public ReadOutE2ETest {
protected:
    void SetUp() override {
        ReadOutE2ETest::SetUp();
        modGlobal.ComSettings.Type = static_cast<int32_t>(ComType::ComTypeIrDASocket);
        simulator = std::make_unique<sim::LoggerSimulator>(sim::SimSettings{0, 1, medium.Folder()});
        for (const char* id : kIds)
            simulated[id] = &simulator->AddInfraredLogger(Logger(id));
        ASSERT_TRUE(simulator->Start()) << simulator->Error();
    }
    ScopedIrMedium medium;
    std::unique_ptr<sim::LoggerSimulator> simulator;
};

TEST_F(IrDAReadOut, EveryLoggerFoundGivesAnExactMeasurementFile) {
    const LoggerReply reply = SearchAndReadAll();
    EXPECT_FALSE(reply.Failed);
    EXPECT_EQ(DataFiles().size(), 3);
    for (const char* id : kIds)
        ExpectExactFile(id);
}

TEST_F(IrDAReadOut, DamagedBlocksAreRepairedAndTheFileIsExact) {
    simulator->Faults().CorruptDumpBlock(3);
    simulator->Faults().CorruptDumpBlock(30);
    const LoggerReply reply = SearchAndReadAll();
    EXPECT_FALSE(reply.Failed);
    for (const char* id : kIds)
        ExpectExactFile(id);
}

TEST_F(IrDAReadOut, ADroppedLinkLeavesNoWrongFile) {
    simulator->Faults().DropLinkAfter(500);
    SearchAndReadAll();
    EXPECT_EQ(GetLastLoggerIndex(), 2);
    ExpectNoWrongFile();
}

} // namespace
