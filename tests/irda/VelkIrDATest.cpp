/*
 * Exercises the IRDA calls from search to memory dump against simulated loggers on a medium
 * folder. SetUp opens the library, a test adds its devices and starts the simulator, and a search
 * has to find a logger before commands or reads addressed to it succeed. Progress and events
 * arrive in RecordingHost, whose state is shared by the tests and therefore reset on both sides of
 * each one. The derived fixtures change only the time scale or the line rate, to bring a time
 * limit or a running read within reach. Where the return code cannot tell what happened inside, a
 * test counts or orders lines of the debug text.
 */
#include "IrdaFixture.h"

#include "comm/CommandTable.h"
#include "comm/IdentityRecord.h"
#include "comm/clsCRC.h"
#include "irda/VelkIrDA.h"
#include "sim/BuiltInLoggers.h"
#include "sim/TemperaturePattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace Code = comm::CommandCode;

constexpr uint32_t kPhone = 0x00A1B2C3;
constexpr int32_t kStatusReply = 22;
constexpr IrdaWindow kBar = 7;
// Size of the whole identity buffer handed to a search: one slot for each logger the library can
// report.
constexpr int32_t kIdentitySlots = IRDA_MAX_LOGGERS * IRDA_IDENTITY_SLOT;

// The library opened against a medium folder of its own, with the simulator's
// loggers in range once a test starts it.
class VelkIrDA : public ::testing::Test {
protected:
    // The members are built in the order time, medium, simulator, whatever this list says, so the
    // simulator can already ask the medium for its folder. A line rate of 0 is the unthrottled
    // default.
    explicit VelkIrDA(double scale = 0.1, uint32_t lineRateBps = 0)
        : time(scale), simulator{{lineRateBps, 1, medium.Folder()}} {}

    void SetUp() override {
        RecordingHost::Reset();
        IRDA_SetHostCallbacks(&RecordingHost::Progress, &RecordingHost::Events);
        ASSERT_EQ(IRDA_Open(), 0);
    }
    void TearDown() override {
        IRDA_Close();
        IRDA_SetHostCallbacks(nullptr, nullptr);
        RecordingHost::Reset();
    }

    void StartSimulator() { ASSERT_TRUE(simulator.Start()) << simulator.Error(); }
    // One type 4.1 logger in range, found by a search.
    sim::SimLogger& OneLoggerFound() {
        sim::SimLogger& logger = simulator.AddInfraredLogger(sim::PatternLogger("7A0041", 4.1f));
        StartSimulator();
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and do not
        // compile in a function that returns a reference.
        EXPECT_EQ(Search(1), 1);
        return logger;
    }

    int32_t Search(int32_t minimum, std::string& identities, int32_t& others, IrdaWindow bar = 0) {
        // Filler bytes and the odd start value of others reveal what the library wrote and what it
        // left alone.
        identities.assign(kIdentitySlots, '\xEE');
        others = -5;
        return IRDA_GetDevices(bar, minimum, reinterpret_cast<uint8_t*>(identities.data()), &others);
    }
    int32_t Search(int32_t minimum) {
        std::string identities;
        int32_t others = 0;
        return Search(minimum, identities, others);
    }

    // The reply length is both the size of the buffer and the length the library is told to
    // expect, so the string is sized before its pointer is taken.
    int32_t Command(const std::string& frame, std::string& reply, int32_t replyLength, IrdaWindow bar = 0) {
        reply.assign(static_cast<std::size_t>(replyLength), '\0');
        return IRDA_Command(bar, reinterpret_cast<const uint8_t*>(frame.data()),
                            static_cast<int32_t>(frame.size()), reinterpret_cast<uint8_t*>(reply.data()),
                            replyLength);
    }
    int32_t ReadStatus(const std::string& loggerId, IrdaWindow bar = 0) {
        std::string reply;
        return Command(Frame(loggerId, Code::ReadStatus), reply, kStatusReply, bar);
    }
    int32_t ReadMemory(const std::string& loggerId, const std::string& file, IrdaWindow bar = 0) {
        const std::string frame = Frame(loggerId, Code::ReadMemory);
        return IRDA_ReadEEPROM(bar, reinterpret_cast<const uint8_t*>(frame.data()),
                               static_cast<int32_t>(frame.size()), file.c_str());
    }
    std::string DumpPath() const { return medium.Folder() + "/7A0041.tmp"; }

    ScopedTimeScale time;
    ScopedIrMedium medium;
    sim::LoggerSimulator simulator;
};

// A medium on which searches run against the time limit: the scale makes 240 s about half a second.
class VelkIrDASearchLimit : public VelkIrDA {
protected:
    VelkIrDASearchLimit() : VelkIrDA(0.002) {}
};

// A throttled line, so that a read is still running when Cancel comes.
class VelkIrDAThrottled : public VelkIrDA {
protected:
    VelkIrDAThrottled() : VelkIrDA(0.1, 57600) {}
};

// The debug text of what a block of calls did.
class DebugCapture {
public:
    // The switch is set before the capture starts. Text() ends the capture and hands out what it
    // held, so it has to be called exactly once per object: gtest allows a single stderr capture
    // at a time, and one left unread would block the next.
    DebugCapture() {
        ::setenv("MORVALE_IRDA_DEBUG", "1", 1);
        testing::internal::CaptureStderr();
    }
    ~DebugCapture() { ::unsetenv("MORVALE_IRDA_DEBUG"); }
    std::string Text() { return testing::internal::GetCapturedStderr(); }
};

// Moves on by one character after a hit, so overlapping hits count as well: "aa" occurs twice in
// "aaa".
int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Openings are not counted: SetUp has opened the library already, the second IRDA_Open changes
// nothing, and a single close ends both. Searches work again only after a new open.
TEST_F(VelkIrDA, OpenTwiceIsOneOpeningThatOneCloseEnds) {
    simulator.AddInfraredLogger(sim::PatternLogger("7A0041", 4.1f));
    StartSimulator();
    EXPECT_EQ(IRDA_Open(), 0);
    EXPECT_EQ(IRDA_Close(), 0);
    EXPECT_EQ(Search(1), 0) << "a search after the close finds nothing";
    EXPECT_EQ(IRDA_Close(), 0) << "close without open";
    ASSERT_EQ(IRDA_Open(), 0);
    EXPECT_EQ(Search(1), 1);
}

// Each of these calls breaks one limit: a missing identity buffer, 64 frame bytes, 61 reply bytes,
// then a null frame, reply and file name.
TEST_F(VelkIrDA, CallsOutsideTheLibrarysLimitsFailWithoutAWorker) {
    std::string reply;
    const std::string frame = Frame("7A0041", Code::ReadStatus);
    EXPECT_EQ(IRDA_GetDevices(kBar, 1, nullptr, nullptr), -1);
    EXPECT_EQ(Command(std::string(64, '\x7A'), reply, 10), -1) << "frame over 63 bytes";
    EXPECT_EQ(Command(frame, reply, IRDA_MAX_REPLY + 1), -1) << "reply over 60 bytes";
    EXPECT_EQ(IRDA_Command(0, nullptr, 6, reinterpret_cast<uint8_t*>(reply.data()), 1), -1);
    EXPECT_EQ(IRDA_Command(0, reinterpret_cast<const uint8_t*>(frame.data()), 6, nullptr, 1), -1);
    EXPECT_EQ(IRDA_ReadEEPROM(0, reinterpret_cast<const uint8_t*>(frame.data()), 6, nullptr), -1);
    // The refused search was given the bar handle, so any progress it had shown would be recorded
    // here.
    EXPECT_TRUE(RecordingHost::Steps.empty());
    EXPECT_EQ(IRDA_StopSearchTrigger(), 0) << "no worker was started";
    EXPECT_EQ(IRDA_Cancel(), 0) << "nothing runs";
}

// SetUp opened the library on a valid medium, so the result also shows that the path is looked up
// after the opening and not kept from it.
TEST_F(VelkIrDA, NoMediumMeansNoAdapter) {
    ::setenv("MORVALE_IR_MEDIUM", (medium.Folder() + "/missing").c_str(), 1);
    std::string identities;
    int32_t others = 0;
    EXPECT_EQ(Search(1, identities, others), IRDA_NO_ADAPTER);
    EXPECT_EQ(others, 0);
}

TEST_F(VelkIrDA, ALoggerAndAForeignDeviceGiveOneLogger) {
    sim::SimLogger& logger = simulator.AddInfraredLogger(sim::PatternLogger("7A0041", 4.1f));
    simulator.AddForeignDevice(kPhone, "Phone");
    StartSimulator();
    std::string identities;
    int32_t others = 0;
    ASSERT_EQ(Search(1, identities, others), 1);
    EXPECT_EQ(others, 1);
    EXPECT_EQ(identities.substr(0, 7), logger.Identity().Encode().substr(0, 7));
    // Only seven bytes of a slot are written. Bytes 7 and 8 keep the filler, and byte 9 opens the
    // second slot, which one found logger must not reach.
    EXPECT_EQ(identities.substr(7, 2), "\xEE\xEE") << "the slot's last two bytes stay untouched";
    EXPECT_EQ(identities[9], '\xEE');
}

// Fault is applied right before the command of its case; an empty function means an undisturbed
// exchange.
struct ExchangeCase {
    const char* Name;
    std::function<void(sim::FaultInjector&)> Fault;
    const char* LoggerId;
    int32_t Expected;
};

TEST_F(VelkIrDA, CommandExchangeAcceptsOnlyTheAddressedLoggersReplyOfTheRightLength) {
    OneLoggerFound();
    // The order counts, as the cases share one library session. Each fault is armed for a single
    // reply, so it is used up by its own case, and the last case proves that the failures before
    // it left the logger reachable.
    const std::vector<ExchangeCase> cases = {
        {"correct reply", nullptr, "7A0041", 0},
        {"wrong ID echo", [](sim::FaultInjector& f) { f.MisaddressNextReplies(1); }, "7A0041", -1},
        {"lost reply", [](sim::FaultInjector& f) { f.LoseNextReplies(1); }, "7A0041", -1},
        {"logger the search did not find", nullptr, "7A0099", -1},
        {"correct reply after the faults", nullptr, "7A0041", 0},
    };
    const clsCRC crc;
    for (const ExchangeCase& c : cases) {
        if (c.Fault)
            c.Fault(simulator.Faults());
        std::string reply;
        EXPECT_EQ(Command(Frame(c.LoggerId, Code::ReadStatus), reply, kStatusReply), c.Expected) << c.Name;
        if (c.Expected == 0) {
            EXPECT_TRUE(crc.CheckCRC(reply)) << c.Name;
            // The explicit length is needed because the ID holds a zero byte; without it the
            // string would end after 7A.
            EXPECT_EQ(reply.substr(0, 3), std::string("\x7A\x00\x41", 3)) << c.Name;
            EXPECT_EQ(static_cast<uint8_t>(reply[3]), comm::ReplyCode::ReadStatus) << c.Name;
        }
    }
}

TEST_F(VelkIrDA, AnotherLoggerIdReconnectsAndTheSameOneReusesTheConnection) {
    simulator.AddInfraredLogger(sim::PatternLogger("7A0041", 4.1f));
    simulator.AddInfraredLogger(sim::PatternLogger("7A0042", 4.1f));
    StartSimulator();
    ASSERT_EQ(Search(2), 2);
    // Starts after the search, so the text covers the three commands alone. The first connects to
    // 7A0041, the second reuses that connection and the third has to connect to 7A0042, which
    // makes two connects.
    DebugCapture debug;
    EXPECT_EQ(ReadStatus("7A0041"), 0);
    EXPECT_EQ(ReadStatus("7A0041"), 0);
    EXPECT_EQ(ReadStatus("7A0042"), 0);
    EXPECT_EQ(Occurrences(debug.Text(), "Start Connect..."), 2);
}

TEST_F(VelkIrDA, ASearchWhileConnectedReadsEveryLoggersOwnIdentity) {
    const sim::SimLogger& first = simulator.AddInfraredLogger(sim::PatternLogger("7A0041", 4.1f));
    const sim::SimLogger& second = simulator.AddInfraredLogger(sim::PatternLogger("7A0042", 4.1f));
    StartSimulator();
    ASSERT_EQ(Search(2), 2);
    ASSERT_EQ(ReadStatus("7A0042"), 0); // its connection stays open for the search
    std::string identities;
    int32_t others = 0;
    ASSERT_EQ(Search(2, identities, others), 2);
    auto id = [](const std::string& identity) { return identity.substr(0, 3); };
    std::vector<std::string> found{id(identities), id(identities.substr(IRDA_IDENTITY_SLOT))};
    // The order of the slots is not part of the contract, so the IDs are sorted. The expected list
    // is in order already, 7A0041 before 7A0042.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found,
              (std::vector<std::string>{id(first.Identity().Encode()), id(second.Identity().Encode())}));
    EXPECT_EQ(ReadStatus("7A0041"), 0);
    EXPECT_EQ(ReadStatus("7A0042"), 0);
}

TEST_F(VelkIrDA, ALoggerThatClosedTheLinkFailsOnceThenConnectsAnew) {
    OneLoggerFound();
    ASSERT_EQ(ReadStatus("7A0041"), 0);
    simulator.Faults().DropLinkAfter(0);
    DebugCapture debug;
    EXPECT_EQ(ReadStatus("7A0041"), -1) << "the logger closes instead of answering";
    EXPECT_EQ(ReadStatus("7A0041"), -1) << "the close is noticed";
    EXPECT_EQ(ReadStatus("7A0041"), 0);
    // The connection made before the capture serves the two failing calls: one loses its answer,
    // the next finds the link closed. Only the third call connects, hence one connect in the text.
    EXPECT_EQ(Occurrences(debug.Text(), "Start Connect..."), 1);
}

TEST_F(VelkIrDA, ACommandStopsTheSearchTriggerBeforeItsOwnJob) {
    OneLoggerFound();
    DebugCapture debug;
    ASSERT_EQ(IRDA_StartSearchTrigger(), 0);
    EXPECT_EQ(ReadStatus("7A0041"), 0);
    const std::string text = debug.Text();
    // Searching backwards from position 0 can match only there, so this asks whether the text
    // begins with the line about ending the worker. The trigger must be gone before the command
    // prints anything.
    EXPECT_EQ(text.rfind("Terminiere Workthread\n", 0), 0u) << text;
    EXPECT_LT(text.find("Terminiere Workthread"), text.find("Empfange.."));
}

// The host's handler acts on its first call, while the first search still runs.
TEST_F(VelkIrDA, ASearchCutShortByTheHostLeavesTheLibraryReadyForTheNextOne) {
    simulator.AddInfraredLogger(sim::PatternLogger("7A0041", 4.1f));
    simulator.AddInfraredLogger(sim::PatternLogger("7A0042", 4.1f));
    StartSimulator();
    const std::vector<std::pair<const char*, int32_t (*)()>> interruptions = {
        {"cancel", &IRDA_Cancel},
        {"search trigger started", &IRDA_StartSearchTrigger},
    };
    for (const auto& [name, interrupt] : interruptions) {
        bool acted = false;
        // The flag is raised before the interruption runs, so events that arrive during or after
        // it do not interrupt a second time.
        RecordingHost::OnEvents = [&acted, interrupt] {
            if (!std::exchange(acted, true))
                interrupt();
        };
        EXPECT_EQ(Search(2), 0) << name;
        // The handler refers to the flag of this loop pass and must be detached before the flag
        // goes out of scope. It would also be called during the searches that follow.
        RecordingHost::OnEvents = nullptr;
        EXPECT_EQ(ReadStatus("7A0041"), -1) << name << ": no logger is known yet";
        EXPECT_EQ(Search(2), 2) << name;
        EXPECT_EQ(ReadStatus("7A0041"), 0) << name;
        EXPECT_EQ(ReadStatus("7A0042"), 0) << name;
    }
}

TEST_F(VelkIrDA, TheSearchTriggerRunsUntilStoppedWhileNothingIsInRange) {
    ASSERT_EQ(IRDA_StartSearchTrigger(), 0);
    // Real time, not scaled: at scale 0.1 these 20 ms stand for 200 ms of the library's time.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(IRDA_StopSearchTrigger(), 0);
    // Stopping a trigger that has already ended is no error.
    EXPECT_EQ(IRDA_StopSearchTrigger(), 0);
}

TEST_F(VelkIrDA, ASuccessfulExchangeFillsTheBarAndHandleZeroShowsNothing) {
    OneLoggerFound();
    ASSERT_EQ(ReadStatus("7A0041"), 0);
    EXPECT_TRUE(RecordingHost::Steps.empty()) << "handle 0";
    ASSERT_EQ(ReadStatus("7A0041", kBar), 0);
    ASSERT_FALSE(RecordingHost::Steps.empty());
    EXPECT_EQ(RecordingHost::Steps.back().Percent(), 100);
    for (const ProgressStep& step : RecordingHost::Steps)
        EXPECT_EQ(step.Window, kBar);
}

// A second of the search is 5 ms here, so a busy machine skips few of them.
class VelkIrDASearchProgress : public VelkIrDA {
protected:
    VelkIrDASearchProgress() : VelkIrDA(0.005) {}
};

TEST_F(VelkIrDASearchProgress, TheBarIsHalfFullAtHalfTheSearchLimit) {
    std::string identities;
    int32_t others = 0;
    EXPECT_EQ(Search(1, identities, others, kBar), 0) << "nothing in range";
    ASSERT_FALSE(RecordingHost::Steps.empty());
    // Looks for a position at or past 120, not equal to it, because a busy machine may skip a
    // second. Position 120 of 240 is 50 percent; a step four seconds late, 124 of 240, is 51.7 and
    // still fits below 52.
    const auto half = std::find_if(RecordingHost::Steps.begin(), RecordingHost::Steps.end(),
                                   [](const ProgressStep& step) { return step.Position >= 120; });
    ASSERT_NE(half, RecordingHost::Steps.end());
    EXPECT_EQ(half->Range, 240);
    EXPECT_GE(half->Percent(), 50);
    EXPECT_LE(half->Percent(), 52) << "the first step at or past 120 s";
    EXPECT_GE(RecordingHost::Steps.back().Percent(), 99);
}

TEST_F(VelkIrDASearchLimit, TheSearchLimitHoldsWithAForeignDeviceInRange) {
    simulator.AddInfraredLogger(sim::PatternLogger("7A0041", 4.1f));
    simulator.AddForeignDevice(kPhone, "Phone");
    StartSimulator();
    const auto start = std::chrono::steady_clock::now();
    // Two loggers are asked for and the phone does not count as one, so the minimum is never met.
    // The search runs to its limit and returns 0 even though one logger is in range. At scale
    // 0.002 the bounds below are 0.48 s and 1.2 s.
    EXPECT_EQ(Search(2), 0);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, time.Real(240s));
    EXPECT_LT(took, time.Real(600s)) << "the search ended at its limit, not when the caller's wait ran out";
}

// The dump ends with the end packet, which holds end-marker bytes only; a data
// packet that begins with erased memory (a block of FF in a header area, or the
// marker's own block) is data.
struct DumpCase {
    const char* What;
    sim::SimLoggerSetup Logger;
};

std::vector<DumpCase> DumpCases() {
    sim::TemperaturePattern ending;
    ending.Samples = 2012;
    // Four samples more than above move the end of the data from the inside of a packet to the
    // packet's first block.
    sim::TemperaturePattern endingOnAPacket;
    endingOnAPacket.Samples = 2016;
    return {
        {"data end inside a packet", sim::PatternLogger("7A0041", 4.1f, ending)},
        {"data end on a packet's first block", sim::PatternLogger("7A0041", 4.1f, endingOnAPacket)},
        {"4.5 header with erased blocks", *sim::BuiltInLogger("7A0041", 4.5f, 4)},
        {"5.1 header with erased blocks", *sim::BuiltInLogger("7A0041", 5.1f, 4)},
    };
}

TEST_F(VelkIrDA, ReadEepromWritesTheDumpByteForByteThroughTheEndPacket) {
    for (DumpCase& c : DumpCases()) {
        SCOPED_TRACE(c.What);
        // Every case gets a simulator of its own on the fixture's medium folder; the fixture's
        // simulator is not started in this test.
        sim::LoggerSimulator range{{0, 1, medium.Folder()}};
        // Read before the setup is moved into the simulator on the next line.
        const uint8_t memoryKb = c.Logger.MemorySizeKb;
        sim::SimLogger& logger = range.AddInfraredLogger(std::move(c.Logger));
        ASSERT_TRUE(range.Start()) << range.Error();
        ASSERT_EQ(Search(1), 1);
        RecordingHost::Steps.clear();
        EXPECT_EQ(ReadMemory("7A0041", DumpPath(), kBar), 0);
        const std::string dump = ReadWholeFile(DumpPath());
        const std::string expected = ExpectedDump(logger);
        EXPECT_EQ(dump.size(), expected.size());
        // Compared inside EXPECT_TRUE so that a mismatch does not print two whole dumps; the size
        // check above gives the readable hint.
        EXPECT_TRUE(dump == expected);
        ASSERT_FALSE(RecordingHost::Steps.empty());
        EXPECT_EQ(RecordingHost::Steps.back().Percent(), 100);
        // Integer arithmetic: 32 KB of memory give 48832 / 1000 = 48 as the range of the bar.
        const int32_t expectedKb = memoryKb * 1526 / 1000;
        EXPECT_TRUE(std::any_of(
            RecordingHost::Steps.begin(), RecordingHost::Steps.end(),
            [&](const ProgressStep& step) { return step.Range == expectedKb && step.Position > 0; }))
            << "progress runs against the expected dump size";
        // The next case has another logger under the same ID, so the library starts afresh and
        // must not carry over its connection or search result. The close also comes before this
        // pass destroys its simulator.
        IRDA_Close();
        ASSERT_EQ(IRDA_Open(), 0);
    }
}

TEST_F(VelkIrDA, AFirstPacketShorterThan61BytesFailsAndLeavesAnEmptyFile) {
    OneLoggerFound();
    // The link breaks after 30 bytes, less than the 61 of a full first packet. The read fails, and
    // the bytes that did arrive are not written to the file.
    simulator.Faults().DropLinkAfter(30);
    EXPECT_EQ(ReadMemory("7A0041", DumpPath()), -1);
    EXPECT_EQ(ReadWholeFile(DumpPath()), "");
}

TEST_F(VelkIrDA, SilenceEndsTheReadWithTheDataSoFar) {
    sim::SimLogger& logger = OneLoggerFound();
    simulator.Faults().StallDumpAfter(600);
    // A read that falls silent still returns 0, so the return code alone does not tell a partial
    // dump from a complete one. The file keeps the 600 bytes sent before the stall, and the logger
    // is told to abort.
    EXPECT_EQ(ReadMemory("7A0041", DumpPath()), 0);
    EXPECT_TRUE(ReadWholeFile(DumpPath()) == ExpectedDump(logger).substr(0, 600));
    EXPECT_TRUE(LastCommandBecomes(logger, "CmdAbort"));
}

TEST_F(VelkIrDAThrottled, CancelDuringAReadSendsTheAbortAndEndsTheWorkerWithinTheGrace) {
    sim::SimLogger& logger = OneLoggerFound();
    // Holds the moment of the cancel and also serves as the flag that it has been sent, so later
    // events do not cancel again.
    std::optional<std::chrono::steady_clock::time_point> cancelled;
    RecordingHost::OnEvents = [&] {
        // Two thousand bytes of the dump have arrived.
        if (!cancelled && !RecordingHost::Steps.empty() && RecordingHost::Steps.back().Position >= 2 &&
            RecordingHost::Steps.back().Range == 32 * 1526 / 1000) {
            // Taken before the call, so the time measured below includes whatever IRDA_Cancel
            // itself needs. The range of 48 in the condition tells steps of the dump from steps
            // with another range.
            cancelled = std::chrono::steady_clock::now();
            EXPECT_EQ(IRDA_Cancel(), 0);
        }
    };
    const int32_t result = ReadMemory("7A0041", DumpPath(), kBar);
    const auto returned = std::chrono::steady_clock::now();
    ASSERT_TRUE(cancelled.has_value());
    // Both results are accepted; what counts is the quick return, at scale 0.1 within 200 ms, the
    // abort sent to the logger, and a file of less than half the dump.
    EXPECT_TRUE(result == 0 || result == -1);
    EXPECT_LT(returned - *cancelled, time.Real(2000ms));
    EXPECT_TRUE(LastCommandBecomes(logger, "CmdAbort"));
    EXPECT_LT(ReadWholeFile(DumpPath()).size(), ExpectedDump(logger).size() / 2);
}

} // namespace
