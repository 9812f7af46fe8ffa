/*
 * Checks the simulator's building blocks without a running logger: the recordings it makes up, the
 * blocks it cuts memory into, and the reader that finds frames in a byte stream. A pattern builder
 * returns an image whose Memory holds the stored bytes and whose Values hold the readings, and the
 * tests hold one against the other. The frame tests take frames from the program's own builders
 * and feed them to a FrameReader, whole, split or behind stray bytes. The reader keeps unfinished
 * bytes between calls, so the order of feeds within a test matters.
 */
#include "comm/CommandTable.h"
#include "comm/WireFrame.h"
#include "comm/clsCRC.h"
#include "core/Conversions.h"
#include "sim/MemoryLayout.h"
#include "sim/PatternMath.h"
#include "sim/SensorPatterns.h"
#include "sim/SimFrame.h"
#include "sim/TemperaturePattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

uint8_t At(const std::string& bytes, std::size_t i) {
    return static_cast<uint8_t>(bytes[i]);
}

// The loggers' own decoding of the two-byte form: a whole part below 201, else
// 256 below; the fraction in 1/256.
double DecodeTwoByte(uint8_t high, uint8_t low) {
    // For example 0x14 0x80 gives 20.5, and 0xFF 0x80 gives 255 - 256 + 0.5 = -0.5. The fraction
    // is added upwards even below zero.
    return (high < 201 ? high : high - 256) + low / 256.0;
}

TEST(TemperaturePattern, HeaderAndSamplesAreStoredAsTheLoggersStoreThem) {
    sim::TemperaturePattern pattern;
    pattern.Name = "Cold room";
    const sim::PatternImage image = sim::BuildTemperatureImage(pattern, 4.1f, 32 * 1024, 0xFF);
    const std::string& m = image.Memory;
    ASSERT_EQ(m.size(), 32u * 1024);
    EXPECT_EQ(StrToHex(m.substr(0, 6)), "130524080000"); // 13.05.24 08:00:00 in BCD
    // The two higher bytes of a count are stored plus one: 300 is 1 * 256 + 44, which gives 01, 02
    // and 2C, and a count of zero reads 010100.
    EXPECT_EQ(StrToHex(m.substr(6, 6)), "010100"
                                        "01022C"); // no delay, 300 s
    EXPECT_EQ(At(m, 13), 0x01);                    // two-byte samples, layout A
    EXPECT_EQ(m.substr(16, 15), "Cold room      ");
    // The range covers three data bytes and the two CRC bytes behind them.
    EXPECT_TRUE(clsCRC().CheckCRC(m.substr(0x26, 5))); // calibration block: offset 0
    EXPECT_EQ(m.substr(0x26, 3), std::string("\x00\x00\x01", 3));

    // One week at 300 s: 604800 / 300 = 2016 samples.
    ASSERT_EQ(image.Values.size(), 2016u);
    // Samples begin behind 48 bytes of header and take two bytes each, so the data ends at 48 +
    // 4032 = 4080.
    const std::size_t end = 48 + 2 * image.Values.size();
    EXPECT_EQ(sim::FindEndOfData(4.1f, m, 0xFF), end);
    double low = 100, high = -100;
    for (std::size_t k = 0; k < image.Values.size(); ++k) {
        const uint8_t h = At(m, 48 + 2 * k), l = At(m, 49 + 2 * k);
        // Exact comparison works because fractions of 1/256 have an exact form in a double. It
        // also means that Values must hold the reading as stored, not the curve before rounding.
        ASSERT_EQ(DecodeTwoByte(h, l), image.Values[k]) << k;
        // The test below looks at the samples on both sides, at 46 + 2k and 50 + 2k, so the bounds
        // keep it off the first sample and the end of the data.
        if (k >= 1 && k + 2 < image.Values.size()) { // no sample that the decoding smooths away as a spike
            // A spike here is a sample with fraction zero, one whole degree above a left neighbour
            // whose two bytes equal the right one's, such as 15 00 between two samples 14 F0. A
            // left neighbour with the fraction byte F8 is exempt.
            EXPECT_FALSE(m.substr(46 + 2 * k, 2) == m.substr(50 + 2 * k, 2) && l == 0 &&
                         h == At(m, 46 + 2 * k) + 1 && At(m, 47 + 2 * k) != 0xF8);
        }
        low = std::min(low, image.Values[k]);
        high = std::max(high, image.Values[k]);
    }
    EXPECT_GT(low, 10.0); // a room's week, swinging by some degrees a day
    EXPECT_LT(high, 26.0);
    EXPECT_GT(high - low, 5.0);
}

TEST(TemperaturePattern, SamplesThatDoNotFitAreLeftOut) {
    const sim::PatternImage image = sim::BuildTemperatureImage({}, 4.0f, 1024, 0xFF);
    // Two bytes stay free behind the samples for the end marker: (1024 - 48 - 2) / 2 = 487
    // samples.
    EXPECT_EQ(image.Values.size(), (1024u - 48 - 2) / 2);
    EXPECT_EQ(sim::FindEndOfData(4.0f, image.Memory, 0xFF), 48 + 2 * image.Values.size());
}

TEST(SensorPatterns, KilnInLayoutBWithItsSettingsBlock) {
    const sim::PatternImage image = sim::BuildKilnImage({}, 32 * 1024, 0xFF);
    const std::string& m = image.Memory;
    EXPECT_EQ(At(m, 13), 0x08);                                 // layout B
    EXPECT_EQ(StrToHex(m.substr(32, 6)), "000006020924");       // 02.09.24 06:00:00, second first
    EXPECT_NE(StrToHex(m.substr(6, 3)), "010100");              // a delay that layout B does not count
    // The limits are counts of 1/32 degree above the reference: (1000 - 1.5) * 32 = 31952 = 0x7CD0
    // and (600 - 1.5) * 32 = 19152 = 0x4AD0.
    EXPECT_EQ(StrToHex(m.substr(0x28, 8)), "7CD04AD0000FF11F"); // 1000 and 600 °C over the reference 1.5
    const auto [low, high] = std::minmax_element(image.Values.begin(), image.Values.end());
    EXPECT_NEAR(image.Values.front(), 20.0, 1.0); // room temperature, fired to about 1000 °C
    EXPECT_NEAR(*high, 1000.0, 5.0);
    EXPECT_GT(*low, 15.0);
}

struct PatternRange {
    const char* Name;
    sim::PatternImage Image;
    double Low, High; // of every channel
};

TEST(SensorPatterns, RecordingsLieWhereTheirPlacesPutThem) {
    sim::GreenhousePattern humidity;
    humidity.Recorded = sim::Channels::FirstOnly;
    sim::MachinePattern yAxis;
    yAxis.Recorded = sim::Channels::SecondOnly;
    // The rows that record one channel get the narrow range of that channel. Those with default
    // settings get one wide enough for both, as a single pair of bounds is held against all the
    // values.
    const PatternRange ranges[] = {
        {"cellar", sim::BuildCellarImage({}, 32 * 1024, 0xFF), 75.0, 95.0},
        {"greenhouse humidity", sim::BuildGreenhouseImage(humidity, 32 * 1024, 0xFF), 45.0, 95.0},
        {"machine Y", sim::BuildMachineImage(yAxis, 32 * 1024, 0xFF), -3.0, 3.0},
        {"greenhouse", sim::BuildGreenhouseImage({}, 32 * 1024, 0xFF), 10.0, 95.0},
        {"machine", sim::BuildMachineImage({}, 32 * 1024, 0xFF), -5.0, 5.0},
    };
    for (const PatternRange& r : ranges) {
        SCOPED_TRACE(r.Name);
        const auto [low, high] = std::minmax_element(r.Image.Values.begin(), r.Image.Values.end());
        EXPECT_GT(*low, r.Low);
        EXPECT_LT(*high, r.High);
        // Keeps a flat line from passing, which would lie within the bounds as well.
        EXPECT_GT(*high - *low, 2.0);
    }
}

TEST(MemoryLayout, BlocksOfTheThreeLengths) {
    const std::string payload = "\x01\x02\x03\x04\x05\x06\x07\x08";
    const std::string id = *HexToStr("7A0042");
    // The type alone decides the form: payload and CRC make 10 bytes, the block's address high
    // byte first makes 12, and the logger's ID in front makes 15.
    const std::string ten = sim::EncodeBlock(4.0f, id, 0x18, payload);
    const std::string twelve = sim::EncodeBlock(4.1f, id, 0x18, payload);
    const std::string fifteen = sim::EncodeBlock(4.2f, id, 0x18, payload);
    EXPECT_EQ(ten, payload + clsCRC().GetCRC(payload));
    EXPECT_EQ(StrToHex(twelve.substr(0, 10)), "0102030405060708"
                                              "0018");
    EXPECT_EQ(StrToHex(fifteen.substr(0, 13)), "7A0042"
                                               "0102030405060708"
                                               "0018");
    for (const std::string& block : {ten, twelve, fifteen})
        EXPECT_TRUE(clsCRC().CheckCRC(block));
}

TEST(MemoryLayout, DumpEndsWithTheBlockOfTheMarkerOrTheBlocksAskedAfterItOrRunsThroughAFullMemory) {
    // 256 bytes are 32 blocks of 8. With the data ending at 100 the dump takes blocks 0 to 12,
    // since 100 / 8 = 12, which makes 13; two more asked for make 15. An end of 256 means that
    // there is no marker to stop at.
    std::string memory(256, '\x10');
    memory[100] = '\xFF';
    EXPECT_EQ(sim::DumpBlocks(4.0f, *HexToStr("7A0040"), memory, 100).size(),
              13u); // address 100 is in block 12
    EXPECT_EQ(sim::DumpBlocks(4.0f, *HexToStr("7A0040"), memory, 256).size(), 32u);
    EXPECT_EQ(sim::DumpBlocks(4.0f, *HexToStr("7A0040"), memory, 100, 2).size(), 15u);
    EXPECT_EQ(sim::DumpBlocks(4.0f, *HexToStr("7A0040"), memory, 100, 40).size(),
              32u); // never past the memory
}

TEST(FrameReader, FramesSplitJoinedAndBehindGarbage) {
    const std::string status = *comm::BuildFrame("7A0041", comm::CommandCode::ReadStatus);
    const std::string mode = *comm::BuildFrame("7A0041", comm::CommandCode::SetMode, "A05A46");
    const std::string cmd5555 = *comm::Build5555Frame("01B5");
    sim::FrameReader reader;
    // Five bytes hold the ID, the code and the first parameter byte, so the reader has to keep
    // them for the next feed.
    EXPECT_TRUE(reader.Feed(mode.substr(0, 5)).empty());
    std::vector<sim::SimFrame> frames = reader.Feed(mode.substr(5) + status + cmd5555);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0].Code, comm::CommandCode::SetMode);
    EXPECT_EQ(frames[0].Params, *HexToStr("A05A46"));
    EXPECT_EQ(frames[1].Raw, status);
    EXPECT_EQ(frames[2].FrameKind, sim::SimFrame::Kind::Cmd5555);

    EXPECT_TRUE(reader.Feed("\x7A\x00\x41\xB2\x99").empty()); // a broken frame waits for more bytes...
    EXPECT_TRUE(reader.Quiet().empty());                      // ...until the line falls quiet
    EXPECT_FALSE(reader.Pending());
    frames = reader.Feed("\x42" + status); // garbage in front starts no frame for the line: skipped at once
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Raw, status);
}

// Zero bytes in front of a frame pass the frame check as part of a frame for
// another ID: the reader hunts on for a frame meant for a logger on the line.
TEST(FrameReader, HuntsPastLeadingBytesForAFrameMeantForTheLine) {
    const std::string status = *comm::BuildFrame("7A0043", comm::CommandCode::ReadStatus);
    const std::string foreign = *comm::BuildFrame("123456", comm::CommandCode::ReadStatus);
    // The length is given because the ID has a zero byte in the middle, where a plain literal
    // would end.
    const auto onLine = [](std::string_view id) { return id == std::string_view("\x7A\x00\x43", 3); };
    struct Case {
        const char* Name;
        std::string Bytes;
        std::vector<std::string> Frames;
    };
    // The ID test steers the hunt through bytes that could be read in several ways; it is no
    // filter. A proper frame for 123456 is therefore still expected to come out, ahead of the one
    // for the line.
    const std::vector<Case> cases = {
        {"one zero byte", std::string(1, '\0') + status, {status}},
        {"two zero bytes", std::string(2, '\0') + status, {status}},
        {"garbage", "\x13\x37" + status, {status}},
        {"a frame for a logger elsewhere is still a frame", foreign + status, {foreign, status}},
        {"zeros after a frame", status + std::string(2, '\0') + status, {status, status}},
    };
    for (const Case& c : cases) {
        sim::FrameReader whole(onLine);
        std::vector<std::string> got;
        for (const sim::SimFrame& frame : whole.Feed(c.Bytes))
            got.push_back(frame.Raw);
        EXPECT_EQ(got, c.Frames) << c.Name;

        // With single bytes the reader has to decide on what has arrived so far, without seeing
        // the frame behind it. The result must not depend on how the bytes were cut up.
        sim::FrameReader byByte(onLine);
        got.clear();
        for (const char byte : c.Bytes)
            for (const sim::SimFrame& frame : byByte.Feed(std::string(1, byte)))
                got.push_back(frame.Raw);
        EXPECT_EQ(got, c.Frames) << c.Name << ", byte by byte";
    }
}

// A switch-off frame whose bytes up to the block's last byte pass the frame
// check by chance: the switch-off is still taken whole, however it arrives.
TEST(FrameReader, ASwitchOffIsTakenWholeWhereAPrefixPassesTheCheck) {
    const std::string head = *HexToStr("7A0381" + Hex2(comm::CommandCode::Start));
    std::string frame;
    // The time field is free to vary, so it is counted up until the check value happens to fit. A
    // 16-bit check lets about one in 65536 random tries through.
    for (uint32_t time = 0;; ++time) {
        std::string body = head + std::string(2, '\0') + sim::Big32(time) + std::string(sim::kSwitchOffBlock);
        frame = body + clsCRC().GetCRC(body);
        // Without the frame's last byte, the check takes the block's last byte and the first CRC
        // byte for the CRC.
        if (clsCRC().CheckCRC(std::string_view(frame).substr(0, frame.size() - 1)))
            break;
    }
    sim::FrameReader whole;
    const std::vector<sim::SimFrame> frames = whole.Feed(frame);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(sim::IsSwitchOff(frames[0].Params));

    sim::FrameReader byByte;
    std::vector<std::string> got;
    // At the last byte but one the reader holds bytes that already pass as a frame. Taking them
    // then would give a switch-off cut short and leave one stray byte behind.
    for (const char byte : frame)
        for (const sim::SimFrame& f : byByte.Feed(std::string(1, byte)))
            got.push_back(f.Raw);
    EXPECT_EQ(got, std::vector<std::string>{frame});
}

TEST(FrameReader, WholeFramesOfTheMedium) {
    EXPECT_EQ(sim::DecodeFrame(comm::SearchFrame1())->FrameKind, sim::SimFrame::Kind::Search1);
    EXPECT_EQ(sim::DecodeFrame(comm::BuildBDFrame())->FrameKind, sim::SimFrame::Kind::BD);
    std::string damaged = *comm::BuildFrame("7A0041", comm::CommandCode::ReadStatus);
    // Flipping one bit of the CRC leaves the ID and the code intact, so the refusal can come from
    // the check alone.
    damaged.back() ^= 1;
    EXPECT_FALSE(sim::DecodeFrame(damaged));
    // A known code with a length of its own must have it.
    EXPECT_FALSE(sim::DecodeFrame(*comm::BuildFrame("7A0041", comm::CommandCode::ReadBlock, "00")));
}

} // namespace
