/*
 * Checks what a started logger writes to its memory as time passes: the form of a sample, where
 * the data ends, and what stops a recording. A test sends a start frame, moves the virtual clock
 * on and then reads the status, whose last two bytes point to the end of the data. Frames go
 * through the program's builders and the simulator's decoder, so both must agree on the form. No
 * real time passes, so the number of samples can be stated exactly.
 */
#include "comm/CommandTable.h"
#include "comm/WireFrame.h"
#include "core/Conversions.h"
#include "core/GlobalState.h"
#include "platform/Clock.h"
#include "sim/SimFrame.h"
#include "sim/SimLogger.h"
#include "sim/TemperaturePattern.h"

#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

namespace Code = comm::CommandCode;

// A started logger on a virtual clock, driven by the frames the program sends.
struct Recording : ::testing::Test {
    platform::VirtualClock clock;
    // Declared after the clock it refers to, so that it is destroyed first.
    platform::ScopedClock useClock{clock};
    StartSettingsRecord start;

    std::string Send(sim::SimLogger& logger, std::optional<std::string> frame) {
        // A frame that cannot be built or decoded throws here and fails the test, while a logger
        // that gives no answer yields an empty string.
        const std::optional<sim::SimFrame> decoded = sim::DecodeFrame(frame.value());
        return logger.Answer(decoded.value()).value_or("");
    }
    void Mode(sim::SimLogger& logger, const char* optionHex) {
        Send(logger, comm::BuildFrame(logger.LoggerID(), Code::SetMode, optionHex));
    }
    void Begin(sim::SimLogger& logger, uint32_t intervalSeconds) {
        start.StartNow = true;
        start.SwitchOff = false;
        // The start record takes the interval as hex text of the stored form: 2 s becomes 010102.
        start.IntervalText = StrToHex(sim::StoredCount(intervalSeconds));
        Send(logger, comm::BuildStartFrame(logger.LoggerID(), start, "14"));
    }
    // Status data bytes (after ID and reply code).
    std::string Status(sim::SimLogger& logger) {
        return Send(logger, comm::BuildFrame(logger.LoggerID(), Code::ReadStatus)).substr(4, 16);
    }
    static std::size_t Pointer(const std::string& status) {
        // High byte first. The casts matter where char is signed: a byte from 0x80 on would
        // otherwise spoil the sum with its sign.
        return static_cast<uint8_t>(status[14]) << 8 | static_cast<uint8_t>(status[15]);
    }
};

sim::SimLogger Logger(float type, uint8_t kb = 32) {
    sim::SimLoggerSetup setup;
    setup.LoggerID = "7A0041";
    setup.TypeCode = type;
    setup.MemorySizeKb = kb;
    return sim::SimLogger(setup);
}

TEST_F(Recording, AStartedTemperatureLoggerRecordsInTheFormItsOptionByteNames) {
    for (const auto& [option, width] : {std::pair{"A0", 1u}, std::pair{"A1", 2u}}) {
        SCOPED_TRACE(option);
        sim::SimLogger logger = Logger(4.1f);
        Mode(logger, option);
        Begin(logger, 2);
        EXPECT_EQ(Pointer(Status(logger)), 48u); // nothing before the start time
        // A start at once begins two seconds after the command. Ten minutes at 2 s are 300 steps,
        // and the sample at the start time itself makes 301.
        clock.Advance(minutes(10) + seconds(2));
        const std::string status = Status(logger);
        // The mask brings a char that may be negative back to 0xA0 or 0xA1 before the comparison.
        EXPECT_EQ(static_cast<uint8_t>(status[13]), HexToStr(option).value()[0] & 0xFF);
        EXPECT_EQ(StrToHex(status.substr(9, 3)), "010102"); // the interval as the header keeps it
        EXPECT_EQ(Pointer(status), 48u + 301 * width);      // ten minutes at 2 s, from the start time on
        const std::string memory = logger.Memory();
        EXPECT_EQ(memory.substr(48 + 301 * width, 2), "\xFF\xFF");
        // No sample byte may be 0xFF, or the data could be taken for the end marker.
        for (std::size_t k = 0; k < 301 * width; ++k)
            ASSERT_NE(static_cast<uint8_t>(memory[48 + k]), 0xFF) << k;
    }
}

TEST_F(Recording, ATempLoggerRecordsOneByteHalfDegreesPartedByItsMarker) {
    sim::SimLoggerSetup setup;
    setup.LoggerID = "7A0015";
    setup.TypeCode = 1.5f;
    setup.MemorySizeKb = 32;
    setup.EndMarkerByte = 0xAD;
    sim::SimLogger logger(setup);
    Begin(logger, 60);
    clock.Advance(minutes(10) + seconds(2));
    constexpr std::size_t kFirst = 32;
    Status(logger); // the logger catches up when it is asked
    ASSERT_EQ(logger.EndOfData(), kFirst + 11); // from the start time on, one byte each
    const std::string memory = logger.Memory();
    EXPECT_EQ(memory.substr(kFirst + 11, 2), "\xAD\xAD");
    for (std::size_t k = 0; k < 11; ++k) {
        const int byte = static_cast<uint8_t>(memory[kFirst + k]);
        // Bytes below the marker count half degrees upwards from zero and those above it are
        // negative: 42 is 21.0 and 0xFE is -1.0.
        const double celsius = (byte < 0xAD ? byte : byte - 256) / 2.0; // as the converter reads it
        // Sample k is taken k minutes after the start, hence k / 60 hours. Rounding to half
        // degrees is off by 0.25 at most.
        EXPECT_NEAR(celsius, sim::RoomTemperature(k / 60.0, k), 0.25) << k;
    }
}

TEST_F(Recording, AHumidityLoggerRecordsTheReadingPlusEleven) {
    sim::SimLogger logger = Logger(5.0f);
    logger.SetHumidity(40);
    Begin(logger, 1);
    clock.Advance(seconds(2 + 9));
    // The ten samples due by now, from second 2 to second 11, must keep the old reading although
    // the logger is not asked for its status until later. They hold 40 + 11 = 51; the five after
    // them hold 75.4 + 11, stored as 86.
    logger.SetHumidity(75.4);
    clock.Advance(seconds(5));
    ASSERT_EQ(Pointer(Status(logger)), 48u + 15);
    const std::string memory = logger.Memory();
    EXPECT_EQ(memory.substr(48, 10), std::string(10, static_cast<char>(51)));
    EXPECT_EQ(memory.substr(58, 5), std::string(5, static_cast<char>(86)));
}

TEST_F(Recording, RecordingStopsAtAFullMemoryAndAtASwitchOff) {
    sim::SimLogger full = Logger(5.0f, 1);
    Begin(full, 1);
    // 1800 seconds are more than the 974 one-byte samples that fit between the header and the
    // marker.
    clock.Advance(minutes(30));
    EXPECT_EQ(Pointer(Status(full)), 1024u - 2); // the marker keeps its two bytes

    sim::SimLogger off = Logger(5.0f);
    Begin(off, 1);
    clock.Advance(seconds(11));
    start.SwitchOff = true;
    Send(off, comm::BuildStartFrame(off.LoggerID(), start, ""));
    clock.Advance(minutes(5));
    // Seconds 2 to 11 gave ten samples, and the five minutes after the switch-off add none.
    EXPECT_EQ(off.EndOfData(), 48u + 10);
    EXPECT_TRUE(off.SwitchedOff());
}

TEST_F(Recording, AStartInTheFutureRecordsFromItsStartTime) {
    sim::SimLogger logger = Logger(4.0f);
    start.StartNow = false;
    start.StartAt = OleDate::FromDateTime(clock.Now().addSecs(60));
    start.IntervalText = StrToHex(sim::StoredCount(10));
    Send(logger, comm::BuildStartFrame(logger.LoggerID(), start, "14"));
    clock.Advance(seconds(59));
    EXPECT_EQ(Pointer(Status(logger)), 48u);
    clock.Advance(seconds(31));
    // 90 s after the command, samples are due at 60, 70, 80 and 90 s, one byte each.
    EXPECT_EQ(Pointer(Status(logger)), 48u + 4);
}

} // namespace
