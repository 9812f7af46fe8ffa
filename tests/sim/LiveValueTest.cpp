// The live-value command of every type: the reply length the type's live view
// asks for, a value that moves from answer to answer, and the readings a test pins.
#include "comm/CommandTable.h"
#include "comm/clsCRC.h"
#include "sim/SimLogger.h"

#include <gtest/gtest.h>

#include <string>

namespace {

sim::SimLoggerSetup LoggerOfType(float type) {
    sim::SimLoggerSetup setup;
    setup.LoggerID = "7A0051";
    setup.TypeCode = type;
    return setup;
}

// The frame is filled in by hand rather than decoded from wire bytes, so these tests depend on the
// answer alone. A logger that stays silent gives an empty string here.
std::string Live(sim::SimLogger& logger) {
    sim::SimFrame frame;
    frame.IdBytes = logger.IdBytes();
    frame.Code = comm::CommandCode::ReadValue;
    return logger.Answer(frame).value_or("");
}

// Drops the three ID bytes and the reply code in front and the two CRC bytes behind: a reply of 8
// bytes leaves 2, one of 12 leaves 6. A reply shorter than four bytes makes substr throw.
std::string Payload(const std::string& reply) {
    return reply.substr(4, reply.size() - 6);
}

TEST(LiveValue, EveryTypeAnswersWithItsLengthAndAMovingValue) {
    const struct {
        float type;
        std::size_t length;
    } types[] = {{1.5f, 8}, {3.0f, 7}, {3.1f, 12}, {4.0f, 8}, {4.1f, 8}, {4.2f, 8}, {4.3f, 8}, {4.5f, 8},
                 {5.0f, 7}, {5.1f, 8}, {5.2f, 10}, {5.3f, 10}, {6.1f, 12}, {6.2f, 10}, {8.0f, 7}, {8.1f, 8},
                 {8.2f, 8}, {8.3f, 8}, {9.1f, 12}, {9.3f, 12}};
    for (const auto& t : types) {
        SCOPED_TRACE(t.type);
        sim::SimLogger logger(LoggerOfType(t.type));
        std::string previous;
        for (int k = 0; k < 10; ++k) {
            const std::string reply = Live(logger);
            // Has to stop the test on a wrong length, since the next lines index into the reply
            // and cut it.
            ASSERT_EQ(reply.size(), t.length);
            EXPECT_EQ(static_cast<uint8_t>(reply[3]), comm::ReplyCode::ReadValue);
            EXPECT_TRUE(clsCRC().CheckCRC(reply));
            // The first round compares with an empty string and so asks just for a payload that is
            // not empty.
            EXPECT_NE(Payload(reply), previous) << k;
            previous = Payload(reply);
        }
    }
}

TEST(LiveValue, KeepsTheSensorReadingThePulsesAndTheCounter) {
    sim::SimLogger tank(LoggerOfType(8.1f));
    tank.SetRawReading(0x1234);
    EXPECT_EQ(Payload(Live(tank)), "\x12\x34");
    EXPECT_EQ(Payload(Live(tank)), "\x12\x34");

    sim::SimLoggerSetup van = LoggerOfType(9.0f);
    van.Pulses = 0x01020304;
    sim::SimLogger km(van);
    EXPECT_EQ(Payload(Live(km)), "\x01\x02\x03\x04");

    sim::SimLoggerSetup counting = LoggerOfType(9.3f);
    // The counter's four bytes go to address 0x30, behind 48 bytes of 0xFF. The explicit length is
    // needed because the literal begins with a zero byte, which would otherwise end it.
    counting.Image = std::string(0x30, '\xFF') + std::string("\x00\x00\x01\x00", 4);
    sim::SimLogger pulses(counting);
    EXPECT_EQ(Payload(Live(pulses)).substr(2), std::string("\x00\x00\x01\x00", 4));
}

TEST(LiveValue, APinnedPayloadIsAnsweredWhateverTheType) {
    sim::SimLogger counter(LoggerOfType(3.1f));
    counter.SetLivePayload(std::string("\xFF\xFF\x00\x00\x00\x00", 6));
    // Asked twice to show that the first answer does not use the pinned payload up.
    EXPECT_EQ(Payload(Live(counter)), std::string("\xFF\xFF\x00\x00\x00\x00", 6));
    EXPECT_EQ(Payload(Live(counter)), std::string("\xFF\xFF\x00\x00\x00\x00", 6));
}

} // namespace
