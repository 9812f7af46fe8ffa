// The read-out end to end: search, then a read-out of every logger found, over
// the serial transport (a pseudo-terminal to the simulator) and over the IrDA
// library transport (the simulator's infrared medium).

#include "ReadOutE2EFixture.h"

#include "comm/clsIrDA.h"
#include "comm/clsSockIrDA.h"
#include "logger/LoggerRoutines.h"
#include "logger/clsLogger.h"
#include "sim/TemperaturePattern.h"
#include "tests/platform/IrMediumFixture.h"

#include <algorithm>
#include <memory>

namespace {

constexpr std::size_t kSamples = 600;
constexpr std::size_t kFirstSample = 48;
// Two two-byte loggers and one of type 4.2 whose samples hold the marker byte
// alone, and one in the one-byte form whose marker is A0.
const char* const kIds[] = {"7A0141", "7A0241", "7A0342", "7A0440"};
const QString kSearchAll = QStringLiteral("LgCo4");

// A low byte 0xFF at sample 10, readings of -0.5 °C from sample 14: no end of data.
void PutMarkerBytesIntoSamples(std::string& memory) {
    memory.replace(kFirstSample + 2 * 10, 4, "\x14\xFF\x15\x02");
    memory.replace(kFirstSample + 2 * 14, 6, "\xFF\x80\xFF\x80\xFF\x80");
}

// Samples from block 30 on that read as a memory's header: a dump's tail from
// there converts (a start at 2009-09-09 09:09:09, no delay, every minute).
constexpr std::size_t kTailBlock = 30;
void PutHeaderLookAlikeIntoSamples(std::string& memory) {
    memory.replace(8 * kTailBlock, 14,
                   std::string("\x09\x09\x09\x09\x09\x09\x01\x01\x00\x01\x01\x3C\x00\x01", 14));
}

// Half degrees in single bytes: below A0 warm (0x28 is 20.0 °C, 0x9F 79.5 °C),
// above it cold (0xF0 is -8.0 °C); the marker A0 twice ends them.
sim::SimLoggerSetup HalfDegreeLogger(const char* id, sim::TemperaturePattern pattern) {
    constexpr char kMarker = '\xA0';
    sim::SimLoggerSetup setup = sim::PatternLogger(id, 4.0f, pattern);
    setup.EndMarkerByte = static_cast<uint8_t>(kMarker);
    std::string& memory = setup.Image;
    memory[13] = '\0'; // flag byte: one-byte samples
    const std::string bytes = "\x28\xF0\x9F\x01\xA1";
    for (std::size_t k = 0; k < kSamples; ++k)
        memory[kFirstSample + k] = bytes[k % bytes.size()];
    memory.replace(kFirstSample + kSamples, 2, 2, kMarker);
    std::fill(memory.begin() + static_cast<std::ptrdiff_t>(kFirstSample + kSamples + 2), memory.end(),
              '\xFF');
    return setup;
}

sim::SimLoggerSetup Logger(const char* id) {
    sim::TemperaturePattern pattern;
    pattern.Samples = kSamples;
    if (id[5] == '0')
        return HalfDegreeLogger(id, pattern);
    sim::SimLoggerSetup setup = sim::PatternLogger(id, id[5] == '2' ? 4.2f : 4.1f, pattern);
    PutMarkerBytesIntoSamples(setup.Image);
    PutHeaderLookAlikeIntoSamples(setup.Image);
    return setup;
}

class ReadOutE2ETest : public ReadOutE2E {
protected:
    static void Search(clsLogger& logger) {
        LoggerReply reply;
        logger.ActionLogger(kSearchAll, reply, LoggerActionCode::Search);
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
    // An exact file that holds every sample.
    void ExpectExactFile(const char* id) {
        ReadOutE2E::ExpectExactFile(id);
        if (const LoggerRecord* r = Found(id))
            EXPECT_EQ(r->SampleCount, static_cast<int32_t>(kSamples)) << id;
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
    LoggerReply ReadOne(clsLogger& logger, const char* id) {
        modGlobal.Loggers[static_cast<std::size_t>(FindLogger(QString::fromLatin1(id), 0, 0))].Job =
            LoggerJob::JobReadOut;
        return ReadMarked(logger);
    }
    int DumpRequests(const char* id) const {
        const auto received = simulated.at(id)->Received();
        return static_cast<int>(
            std::count_if(received.begin(), received.end(),
                          [](const sim::ReceivedCommand& c) { return c.Name == "CmdReadMemory"; }));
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
    EXPECT_EQ(DataFiles().size(), 4);
    for (const char* id : kIds)
        ExpectExactFile(id);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(SerialReadOut, DamageBeforeTheMarkerFailsTheRecordWithoutAFile) {
    clsLogger logger;
    Search(logger);
    ASSERT_EQ(GetLastLoggerIndex(), 3);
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
    EXPECT_FALSE(ReadOne(logger, id).Failed);
    ExpectExactFile(id);
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(DumpRequests(id), 1); // taken as it came, not read again
}

TEST_F(SerialReadOut, ADamagedBlockIsReadAgainAndTheFileIsExact) {
    clsLogger logger;
    Search(logger);
    simulator.Faults().CorruptDumpBlock(20); // the first read-out's dump only, after the marker bytes
    EXPECT_FALSE(ReadAll(logger).Failed);
    for (const char* id : kIds)
        ExpectExactFile(id);
}

// The first dump falls silent long enough to end the transfer, and its tail
// comes only after the next attempt's request: that attempt is incomplete, and
// the one after it reads the memory anew.
TEST_F(SerialReadOut, ADumpTailAfterAPauseIsNeverTakenForTheNextDump) {
    clsLogger logger;
    Search(logger);
    for (const char* id : {kIds[0], kIds[2]}) { // blocks that carry their address
        SCOPED_TRACE(id);
        const std::size_t before = boxes.Shown().size();
        simulator.Faults().PauseDumpBefore(kTailBlock, std::chrono::milliseconds(3000));
        EXPECT_FALSE(ReadOne(logger, id).Failed);
        ExpectExactFile(id);
        EXPECT_EQ(boxes.Shown().size(), before);
        EXPECT_GE(DumpRequests(id), 2);
    }
}

// A dump without block addresses (type 4.0) with a block sent twice or left
// out ends its data after or before the status's memory pointer: read again,
// and given up with the message when every dump is so.
TEST_F(SerialReadOut, ABlockRepeatedOrDroppedWhereBlocksCarryNoAddressIsReadAgain) {
    const char* id = kIds[3];
    constexpr std::size_t kSampleBlock = 20;
    constexpr int kEveryTry = 3;
    clsLogger logger;
    Search(logger);
    for (const bool drop : {false, true})
        for (const int dumps : {1, kEveryTry}) {
            SCOPED_TRACE(std::string(drop ? "dropped" : "repeated") + " in dumps: " + std::to_string(dumps));
            const std::size_t shown = boxes.Shown().size();
            const int requests = DumpRequests(id);
            modGlobal.Loggers[static_cast<std::size_t>(FindLogger(QString::fromLatin1(id), 0, 0))].DataFile.clear();
            if (drop)
                simulator.Faults().DropDumpBlock(kSampleBlock, dumps);
            else
                simulator.Faults().RepeatDumpBlock(kSampleBlock, dumps);
            const bool failed = ReadOne(logger, id).Failed;
            EXPECT_EQ(DumpRequests(id) - requests, std::min(dumps + 1, kEveryTry));
            if (dumps == kEveryTry) {
                EXPECT_TRUE(failed);
                EXPECT_TRUE(Found(id)->DataFile.isEmpty());
                ASSERT_EQ(boxes.Shown().size(), shown + 1);
                EXPECT_EQ(boxes.Shown().back().text, LangText(324));
            } else {
                EXPECT_FALSE(failed);
                ExpectExactFile(id);
                EXPECT_EQ(boxes.Shown().size(), shown);
            }
        }
}

TEST_F(SerialReadOut, ADumpSentThreeTimesGivesTheMemoryOnce) {
    clsLogger logger;
    Search(logger);
    for (const char* id : {kIds[0], kIds[2]}) {
        SCOPED_TRACE(id);
        simulator.Faults().RepeatNextDump(3);
        EXPECT_FALSE(ReadOne(logger, id).Failed);
        ExpectExactFile(id);
        EXPECT_EQ(DumpRequests(id), 1);
    }
}

TEST_F(SerialReadOut, SeededDamageGivesExactFilesOrFailedRecordsNeverShortOnes) {
    // Low enough that some of the three attempts come through whole.
    simulator.Faults().SetRates(0, 0, 0.005);
    SearchAndReadAll();
    EXPECT_EQ(GetLastLoggerIndex(), 3);
    ExpectNoWrongFile();
}

// The program's binding of the IrDA library, to a library that is nowhere.
TEST_F(SerialReadOut, WithoutAnIrDALibraryAnywhereShowsNoMessage) {
    {
        CommunTransports transports;
        transports.IrDA = std::make_unique<clsIrDA>();
        transports.SockIrDA =
            std::make_unique<clsSockIrDA>(comm::MakeDynamicIrDALibrary("/nonexistent/libVelkIrDA.so"));
        clsLogger logger(std::move(transports), ProgramRoutines());
        Search(logger);
        EXPECT_FALSE(ReadAll(logger).Failed);
    }
    EXPECT_EQ(DataFiles().size(), 4);
    EXPECT_TRUE(boxes.Shown().empty());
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
    ASSERT_EQ(GetLastLoggerIndex(), 3);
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
    EXPECT_EQ(DataFiles().size(), 4);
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

TEST_F(IrDAReadOut, SeededDamageGivesExactFilesOrFailedRecordsNeverShortOnes) {
    simulator->Faults().SetRates(0, 0, 0.02);
    SearchAndReadAll();
    EXPECT_EQ(GetLastLoggerIndex(), 3);
    ExpectNoWrongFile();
}

TEST_F(IrDAReadOut, ADroppedLinkLeavesNoWrongFile) {
    simulator->Faults().DropLinkAfter(500);
    SearchAndReadAll();
    EXPECT_EQ(GetLastLoggerIndex(), 3);
    ExpectNoWrongFile();
}

} // namespace
