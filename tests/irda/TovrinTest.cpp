/*
 * Runs the TOVRIN calls against one simulated logger that shares a medium folder with the library.
 * SetUp installs the recording callbacks and starts the simulator, but leaves the library closed,
 * so a test calls Open before it expects an answer. ReadStatus and ReadData build a frame for
 * logger 7A0041 and pass it on. The tests then judge the return code, the caller's buffer or file,
 * the recorded progress and the number of commands the logger received. Waits run on a scaled
 * clock, so limits are compared through time.Real.
 */
#include "IrdaFixture.h"

#include "comm/CommandTable.h"
#include "comm/clsCRC.h"
#include "irda/TOVRIN.h"
#include "sim/TemperaturePattern.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace Code = comm::CommandCode;

constexpr int32_t kStatusReply = 22;
constexpr IrdaWindow kWindow = 11;

// The second library opened on a medium where one logger is in range.
class Tovrin : public ::testing::Test {
protected:
    void SetUp() override {
        RecordingHost::Reset();
        TOVRIN_SetHostCallbacks(&RecordingHost::Progress, &RecordingHost::Events);
        sim::TemperaturePattern pattern;
        pattern.Samples = 2012; // no data packet begins with erased memory
        logger = &simulator.AddInfraredLogger(sim::PatternLogger("7A0041", 4.1f, pattern));
        ASSERT_TRUE(simulator.Start()) << simulator.Error();
    }
    // The cancel flag outlives a call and stays set until it is cleared, so it is reset here;
    // otherwise a test that stopped half way could cancel the commands of the next one.
    void TearDown() override {
        TOVRIN_Close();
        TOVRIN_Cancel(0);
        TOVRIN_SetHostCallbacks(nullptr, nullptr);
        RecordingHost::Reset();
    }

    void Open() {
        // Starts at a value other than 0, so the check below proves that the call wrote the
        // status.
        int32_t status = -5;
        ASSERT_EQ(TOVRIN_Open(&status), 0);
        EXPECT_EQ(status, 0);
    }
    int32_t ReadStatus(std::string& reply) {
        const std::string frame = Frame("7A0041", Code::ReadStatus);
        // The library writes through a raw pointer, so the string needs its full 22 bytes before
        // the call.
        reply.assign(kStatusReply, '\0');
        return TOVRIN_Command(0, reinterpret_cast<const uint8_t*>(frame.data()),
                              static_cast<int32_t>(frame.size()), reinterpret_cast<uint8_t*>(reply.data()),
                              kStatusReply);
    }
    int32_t ReadData(const std::string& file) {
        const std::string frame = Frame("7A0041", Code::ReadMemory);
        return TOVRIN_ReadData(kWindow, reinterpret_cast<const uint8_t*>(frame.data()),
                               static_cast<int32_t>(frame.size()), 0, 0, file.c_str());
    }

    // Declaration order matters: the simulator takes its folder from the medium, so the medium
    // must be built first and destroyed last. At scale 0.05 a wait of 10 s takes 500 ms.
    ScopedTimeScale time{0.05};
    ScopedIrMedium medium;
    sim::LoggerSimulator simulator{{0, 1, medium.Folder()}};
    sim::SimLogger* logger = nullptr;
    const clsCRC crc{};
};

TEST_F(Tovrin, ACommandWithoutOpeningFindsNoSocket) {
    std::string reply;
    EXPECT_EQ(ReadStatus(reply), TOVRIN_NOT_OPENED);
    EXPECT_EQ(TOVRIN_Open(nullptr), -1);
}

TEST_F(Tovrin, ACorrectReplyArrivesInTheCallersBuffer) {
    Open();
    std::string reply;
    ASSERT_EQ(ReadStatus(reply), 0);
    EXPECT_TRUE(crc.CheckCRC(reply));
    // The reply code follows the three ID bytes. The cast keeps a code above 0x7F from comparing
    // as a negative char.
    EXPECT_EQ(static_cast<uint8_t>(reply[3]), comm::ReplyCode::ReadStatus);
    EXPECT_EQ(ReadStatus(reply), 0) << "the connection stands for the next call";
}

TEST_F(Tovrin, AReplyLongerThanAskedStaysInsideTheCallersBuffer) {
    struct Case {
        int32_t Asked;
        int32_t Expected;
    };
    // The logger answers its status with 22 bytes; an empty reply has no CRC to fail.
    const std::vector<Case> cases = {{6, TOVRIN_WAIT_TIMEOUT}, {0, 0}};
    Open();
    const std::string frame = Frame("7A0041", Code::ReadStatus);
    for (const Case& c : cases) {
        std::string buffer(64, '\x5A');
        EXPECT_EQ(TOVRIN_Command(0, reinterpret_cast<const uint8_t*>(frame.data()),
                                 static_cast<int32_t>(frame.size()),
                                 reinterpret_cast<uint8_t*>(buffer.data()), c.Asked),
                  c.Expected)
            << c.Asked;
        // The filler shows any write past the asked length: with 6 asked, the 58 bytes from offset
        // 6 on must still be 5A.
        EXPECT_EQ(buffer.substr(static_cast<std::size_t>(c.Asked)), std::string(64 - c.Asked, '\x5A'))
            << c.Asked;
    }
}

TEST_F(Tovrin, CancelSendsNothingUntilTheFlagIsCleared) {
    Open();
    TOVRIN_Cancel(1);
    std::string reply;
    EXPECT_EQ(ReadStatus(reply), TOVRIN_ERROR_CANCELLED);
    EXPECT_EQ(CountReceived(*logger, "CmdReadStatus"), 0);
    TOVRIN_Cancel(0);
    EXPECT_EQ(ReadStatus(reply), 0);
}

TEST_F(Tovrin, ALoggerThatDoesNotAnswerTimesOutAfterTwentyOneSends) {
    Open();
    // More losses than the 21 sends expected below, so no reply gets through.
    simulator.Faults().LoseNextReplies(100);
    std::string reply;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ReadStatus(reply), TOVRIN_WAIT_TIMEOUT);
    EXPECT_GE(std::chrono::steady_clock::now() - start, time.Real(10000ms));
    EXPECT_EQ(CountReceived(*logger, "CmdReadStatus"), 21);
}

TEST_F(Tovrin, AReplyWithABadCrcIsSentForAgainAndTheNextGoodOneCounts) {
    Open();
    simulator.Faults().CorruptNextReplies(1);
    std::string reply;
    ASSERT_EQ(ReadStatus(reply), 0);
    EXPECT_TRUE(crc.CheckCRC(reply));
    // A lower bound, since the resend after the bad reply is certain but its timing may add
    // another.
    EXPECT_GE(CountReceived(*logger, "CmdReadStatus"), 2);
}

TEST_F(Tovrin, ReadDataEndsAfterTheSilenceWithItsProgressReported) {
    Open();
    const std::string file = medium.Folder() + "/7A0041.tmp";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ReadData(file), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - start, time.Real(2000ms));
    // The command goes out again until the first packet arrives; a logger that
    // took a second one before it began may send its memory twice.
    const std::string dump = ReadWholeFile(file);
    const std::string expected = ExpectedDump(*logger);
    ASSERT_GE(dump.size(), expected.size());
    EXPECT_TRUE(dump.compare(0, expected.size(), expected) == 0);
    ASSERT_FALSE(RecordingHost::Steps.empty());
    // Lets a first position of 0 pass while the steps must still rise strictly.
    int32_t previous = -1;
    for (const ProgressStep& step : RecordingHost::Steps) {
        EXPECT_EQ(step.Window, kWindow);
        EXPECT_EQ(step.Range, 0) << "counts of 2048 bytes, no known total";
        EXPECT_GT(step.Position, previous);
        previous = step.Position;
    }
    // Every packet counts whole, its leading byte too: at most 61 bytes for 60 of the file.
    EXPECT_GE(RecordingHost::Steps.back().Position, static_cast<int32_t>(dump.size() / 2048));
    // For a dump of 6000 bytes the bounds are 6000 / 2048 = 2 and (6100 + 61) / 2048 = 3.
    EXPECT_LE(RecordingHost::Steps.back().Position,
              static_cast<int32_t>((dump.size() * 61 / 60 + 61) / 2048));
}

} // namespace
