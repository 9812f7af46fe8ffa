// The acceleration logger's calibration run: the calibrate command makes it
// record lying still, at the delay and interval just written into its header.

#include "comm/CommandTable.h"
#include "comm/WireFrame.h"
#include "core/Conversions.h"
#include "platform/Clock.h"
#include "sim/SimFrame.h"
#include "sim/SimLogger.h"
#include "sim/TemperaturePattern.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>

namespace {

using std::chrono::minutes;
using std::chrono::seconds;

namespace Code = comm::CommandCode;

// This type's samples begin at 64, not at 48 as in the temperature loggers.
constexpr std::size_t kFirstSample = 64;

struct RestingRun : ::testing::Test {
    platform::VirtualClock clock;
    platform::ScopedClock useClock{clock};
    // Stands behind the clock members so that the logger is built with the virtual clock already
    // in place.
    sim::SimLogger logger{AccelerationLogger()};

    static sim::SimLoggerSetup AccelerationLogger() {
        sim::SimLoggerSetup setup;
        setup.LoggerID = "7A0061";
        setup.TypeCode = 6.1f;
        // Starts switched off, so that a test can see the calibrate command switch the logger on.
        setup.SwitchedOff = true;
        return setup;
    }
    void Send(uint8_t code, const std::string& paramHex = "") {
        const std::optional<sim::SimFrame> frame =
            sim::DecodeFrame(comm::BuildFrame(logger.LoggerID(), code, paramHex).value());
        // A failed assertion leaves just this helper; the calling test goes on.
        ASSERT_FALSE(logger.Answer(frame.value()).value_or("").empty());
    }
    int CountAt(std::size_t address) const {
        const std::string memory = logger.Memory();
        return static_cast<uint8_t>(memory[address]) << 8 | static_cast<uint8_t>(memory[address + 1]);
    }
};

TEST_F(RestingRun, CalibrateRecordsTheRestAtTheHeadersIntervalFromItsFirstSamplesOn) {
    logger.SetRestCounts({1900, 2130, 4000});
    // Delay and interval take three bytes each, the two higher ones stored plus one: 010101 is 1
    // and 01013C is 60.
    Send(Code::WriteData, "0101010101" "3C" "14A0" "0006"); // delay 1 s, interval 60 s, both axes
    Send(Code::Calibrate);
    EXPECT_FALSE(logger.SwitchedOff());
    EXPECT_EQ(logger.IntervalSeconds(), 60u);
    // Answered with its calibration samples taken, its start time before them.
    EXPECT_EQ(logger.EndOfData(), kFirstSample + 20 * 6);
    // The start is set back by the delay and 19 intervals, so that the twentieth sample falls on
    // the present moment.
    EXPECT_EQ(logger.Memory().substr(0, 6), sim::BcdDateTime(clock.Now().addSecs(-1 - 19 * 60)));
    clock.Advance(minutes(10) + seconds(1));
    Send(Code::ReadStatus); // the logger looks at its clock when it is addressed
    // Ten more minutes at 60 s bring ten more samples.
    ASSERT_EQ(logger.EndOfData(), kFirstSample + 30 * 6);
    double x = 0;
    double y = 0;
    for (std::size_t k = 0; k < 30; ++k) {
        const std::size_t at = kFirstSample + k * 6;
        // A sample holds X, the period and then Y, while SetRestCounts takes the period last.
        EXPECT_LE(std::abs(CountAt(at) - 1900), 2) << k;
        EXPECT_LE(std::abs(CountAt(at + 2) - 4000), 1) << k;
        EXPECT_LE(std::abs(CountAt(at + 4) - 2130), 2) << k;
        x += CountAt(at);
        y += CountAt(at + 4);
    }
    // Without noise the sum would be exactly 57000.
    EXPECT_NE(x, 30 * 1900.0); // a little noise
    EXPECT_NEAR(x / 30, 1900, 1.0);
    EXPECT_NEAR(y / 30, 2130, 1.0);
}

TEST_F(RestingRun, WithOneAxisOffASampleHoldsThatAxisAndThePeriod) {
    // The axis left out leaves no gap: A4 keeps X and the period, A2 the period and Y, so a sample
    // shrinks to four bytes.
    for (const auto& [flags, first, second] : {std::tuple{"A4", 1900, 4000}, std::tuple{"A2", 4000, 2130}}) {
        SCOPED_TRACE(flags);
        // Both rounds use the same logger, so the second calibration also shows that the data
        // begins anew at the first sample.
        logger.SetRestCounts({1900, 2130, 4000});
        Send(Code::WriteData, std::string("01010101010114") + flags + "0006");
        Send(Code::Calibrate);
        ASSERT_EQ(logger.EndOfData(), kFirstSample + 20 * 4);
        EXPECT_LE(std::abs(CountAt(kFirstSample) - first), 2);
        EXPECT_LE(std::abs(CountAt(kFirstSample + 2) - second), 2);
    }
}

} // namespace
