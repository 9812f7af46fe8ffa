/*
 * Plays a logger line over a pseudo-terminal and checks the raw bytes that come back. The fixture
 * adds two loggers, starts the simulator and then opens the line; most tests send a frame with Ask
 * and examine the reply, while long streams are read until the line falls silent. Loggers share
 * the line, so a frame's id decides who answers. Checks also look straight into the simulated
 * logger's memory, received commands and writes, and faults are set on the simulator before the
 * request they should hit.
 */
#include "SimClients.h"

#include "comm/CommandTable.h"
#include "comm/IdentityRecord.h"
#include "comm/WireFrame.h"
#include "comm/clsCRC.h"
#include "core/GlobalState.h"
#include "platform/Clock.h"
#include "sim/LoggerSimulator.h"
#include "sim/MemoryLayout.h"
#include "sim/TemperaturePattern.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
namespace Code = comm::CommandCode;

constexpr std::size_t kStatusLength = 22;
// Three id bytes, the reply code, 16 data bytes and a two-byte checksum.
constexpr std::size_t kReadBlockLength = 22;
// Eight data bytes, their two-byte address and a two-byte checksum.
constexpr std::size_t kBlock41 = 12;

// Dereferences the built frame without a check, so pass an id and hex parameter that BuildFrame
// accepts. The default id is the fixture's first logger.
std::string Frame(uint8_t code, std::string_view param = {}, std::string_view id = "7A0041") {
    return *comm::BuildFrame(id, code, param);
}

// Two type 4.1 loggers with the built-in temperature curve on one serial line.
class LineSimulator : public ::testing::Test {
protected:
    void SetUp() override {
        first = &simulator.AddLineLogger(sim::PatternLogger("7A0041", 4.1f));
        // The last argument is the memory size that the identity record reports; the first logger
        // leaves it out and reports 32.
        second = &simulator.AddLineLogger(sim::PatternLogger("7A0042", 4.1f, {}, 16));
        ASSERT_TRUE(simulator.Start()) << simulator.Error();
        // The line can be opened only once the simulator has started and has a path to offer.
        line = std::make_unique<PtyLine>(simulator.LinePath());
        ASSERT_TRUE(line->IsOpen());
    }

    // A reply that does not come in time gives a short or empty string, so callers check the
    // length or the checksum before using the bytes.
    std::string Ask(const std::string& frame, std::size_t replyLength) {
        line->Write(frame);
        return line->Read(replyLength);
    }

    sim::LoggerSimulator simulator;
    sim::SimLogger* first = nullptr;
    sim::SimLogger* second = nullptr;
    // A pointer, because the line is opened in SetUp. Declared below the simulator, it is closed
    // before the simulator is destroyed.
    std::unique_ptr<PtyLine> line;
    const clsCRC crc{};
};

TEST_F(LineSimulator, SearchPairIsAnsweredByEveryLoggerOneAfterTheOther) {
    line->Write(comm::SearchFrame1());
    line->Write(comm::SearchFrame2());
    // Two identity records of nine bytes each, in the order in which the loggers were added.
    const std::string reply = line->Read(18);
    ASSERT_EQ(reply.size(), 18u);
    const std::string records[] = {reply.substr(0, 9), reply.substr(9)};
    for (const std::string& record : records)
        EXPECT_TRUE(crc.CheckCRC(record));
    EXPECT_EQ(comm::IdentityRecord::Parse(records[0])->LoggerID, "7A0041");
    EXPECT_EQ(comm::IdentityRecord::Parse(records[1])->LoggerID, "7A0042");
    EXPECT_EQ(comm::IdentityRecord::Parse(records[1])->MemorySize, 16);
    EXPECT_EQ(first->Received().front().Name, "CmdSearch");

    line->Write(comm::SearchFrame1()); // half a pair wakes nobody
    EXPECT_EQ(line->ReadUntilSilence(200ms), "");
}

TEST_F(LineSimulator, ConnectAndStatusAfterStrayBytes) {
    line->Write("\x13\x37\x00");
    const std::string identity = Ask(Frame(Code::Connect), 9);
    ASSERT_TRUE(crc.CheckCRC(identity));
    const comm::IdentityRecord record = *comm::IdentityRecord::Parse(identity);
    EXPECT_EQ(record.LoggerID, "7A0041");
    EXPECT_EQ(record.TypeCode(), 4.1f);
    EXPECT_EQ(record.MemorySize, 32);
    EXPECT_EQ(record.EndMarkerByte, 0xFF);
    EXPECT_FALSE(record.SwitchedOff());

    const std::string status = Ask(Frame(Code::ReadStatus), kStatusLength);
    ASSERT_EQ(status.size(), kStatusLength);
    ASSERT_TRUE(crc.CheckCRC(status));
    EXPECT_EQ(static_cast<uint8_t>(status[3]), comm::ReplyCode::ReadStatus);
    // Taking one off the first two bytes leaves 00 01 2C, and 0x012C is 300.
    EXPECT_EQ(status.substr(13, 3), "\x01\x02\x2C"); // 300 s, the first two bytes stored one higher
    // High byte first: 0x0F and 0xF0 give 4080.
    const std::size_t pointer = static_cast<uint8_t>(status[18]) << 8 | static_cast<uint8_t>(status[19]);
    // Data starts at address 48, and 2016 two-byte entries follow: 48 + 4032 = 4080.
    EXPECT_EQ(pointer, 48u + 2 * 2016);
    EXPECT_EQ(pointer, first->EndOfData());
    EXPECT_EQ(second->Received().size(), 0u); // the other logger hears but does not answer
}

TEST_F(LineSimulator, WriteDataThenReadItBack) {
    // The parameter is eight data bytes followed by the target address 0x0100.
    const std::string ack = Ask(Frame(Code::WriteData, "1122334455667788"
                                                       "0100"),
                                6);
    ASSERT_TRUE(crc.CheckCRC(ack));
    EXPECT_EQ(static_cast<uint8_t>(ack[3]), comm::ReplyCode::WriteData);

    // The 16 bytes from 0x00FC reach to 0x010B, so the written data begins four bytes into the
    // block. With four header bytes in front, that is index 8 of the reply.
    const std::string block = Ask(Frame(Code::ReadBlock, "00FC"), kReadBlockLength);
    ASSERT_TRUE(crc.CheckCRC(block));
    EXPECT_EQ(static_cast<uint8_t>(block[3]), comm::ReplyCode::ReadBlock);
    EXPECT_EQ(block.substr(4, 16), first->Memory().substr(0xFC, 16));
    EXPECT_EQ(block.substr(8, 8), "\x11\x22\x33\x44\x55\x66\x77\x88");

    ASSERT_EQ(first->Writes().size(), 1u);
    EXPECT_EQ(first->Writes()[0].Address, 0x100u);
    EXPECT_EQ(first->Received().back().Name, "CmdReadBlock");
}

TEST_F(LineSimulator, MemoryReadSendsEveryBlockUpToTheEndMarker) {
    line->Write(Frame(Code::ReadMemory));
    const std::string dump = line->ReadUntilSilence();
    const std::size_t end = first->EndOfData();
    // Division finds the block holding the marker and the extra one counts it: 4080 / 8 + 1 = 511
    // blocks, or 6132 bytes. As 4080 is a multiple of 8, the marker opens a block of its own.
    const std::size_t blocks = end / 8 + 1;
    ASSERT_EQ(dump.size(), blocks * kBlock41);
    std::string image;
    for (std::size_t i = 0; i < blocks; ++i) {
        const std::string block = dump.substr(i * kBlock41, kBlock41);
        ASSERT_TRUE(crc.CheckCRC(block)) << i;
        // Each block names the address of its first data byte, so block 3 carries 24. This shows
        // that none is skipped or repeated.
        EXPECT_EQ((static_cast<uint8_t>(block[8]) << 8 | static_cast<uint8_t>(block[9])),
                  static_cast<int>(i * 8));
        image += block.substr(0, 8);
    }
    EXPECT_EQ(image, first->Memory().substr(0, image.size()));
    EXPECT_EQ(static_cast<uint8_t>(image[end]), 0xFF); // the marker is in the last block
}

TEST_F(LineSimulator, DamagedBlockShowsAsABadCrc) {
    // Blocks are counted from 0, and the damage must neither spread to the neighbours nor shift
    // them.
    simulator.Faults().CorruptDumpBlock(5);
    line->Write(Frame(Code::ReadMemory));
    const std::string dump = line->ReadUntilSilence();
    for (std::size_t i = 0; i * kBlock41 < dump.size(); ++i)
        EXPECT_EQ(crc.CheckCRC(dump.substr(i * kBlock41, kBlock41)), i != 5) << i;
}

TEST_F(LineSimulator, DroppedLinkEndsTheStreamAndTheLoggerAnswersLater) {
    // 100 bytes are eight whole blocks and four bytes of the ninth, so the stream stops inside a
    // block.
    simulator.Faults().DropLinkAfter(100);
    line->Write(Frame(Code::ReadMemory));
    EXPECT_EQ(line->ReadUntilSilence().size(), 100u);
    // The cut ends just that transfer; the same open line works for the next command.
    EXPECT_TRUE(crc.CheckCRC(Ask(Frame(Code::ReadStatus), kStatusLength)));
}

TEST_F(LineSimulator, ReplyFaults) {
    // Each fault here is set for one reply and used up by it, so the three cases do not disturb
    // each other.
    simulator.Faults().CorruptNextReplies(1);
    const std::string damaged = Ask(Frame(Code::ReadStatus), kStatusLength);
    ASSERT_EQ(damaged.size(), kStatusLength);
    EXPECT_FALSE(crc.CheckCRC(damaged));

    simulator.Faults().LoseNextReplies(1);
    line->Write(Frame(Code::ReadStatus));
    EXPECT_EQ(line->ReadUntilSilence(200ms), "");

    simulator.Faults().DelayNextReplies(1, 300ms);
    line->Write(Frame(Code::ReadStatus));
    // This read gives up before the 300 ms delay is over, and the next one must still get the
    // whole reply.
    EXPECT_EQ(line->Read(kStatusLength, 150ms), "");
    EXPECT_TRUE(crc.CheckCRC(line->Read(kStatusLength)));
}

TEST_F(LineSimulator, StartWritesTheStartBlockAndErasesTheData) {
    // Fixed before the start frame is built, so that the start time in the memory can be compared
    // exactly.
    platform::VirtualClock clock(QDateTime(QDate(2024, 6, 3), QTime(14, 30, 5)));
    platform::ScopedClock scoped(clock);
    StartSettingsRecord start;
    start.IntervalText = "01013C"; // 60 s
    start.StartNow = true;
    const std::string frame = *comm::BuildStartFrame("7A0041", start, "14");
    const std::string ack = Ask(frame, 6);
    ASSERT_TRUE(crc.CheckCRC(ack));
    EXPECT_EQ(static_cast<uint8_t>(ack[3]), comm::ReplyCode::Start);

    // Dropping the three id bytes and the code in front and the two checksum bytes behind leaves
    // the start block.
    EXPECT_EQ(first->StartBlock(), frame.substr(4, frame.size() - 6));
    // The first six bytes are day, month, year, hour, minute and second, with their decimal digits
    // written as hex digits. The last three are the interval from IntervalText, 60 s with its
    // first two bytes one higher.
    EXPECT_EQ(first->Memory().substr(0, 12), "\x03\x06\x24\x14\x30\x05"
                                             "\x01\x01\x02"
                                             "\x01\x01\x3C");
    EXPECT_EQ(first->IntervalSeconds(), 60u);
    // Back at the start of the data area, so no entries are left. The status below reports the
    // same address as 0x0030.
    EXPECT_EQ(first->EndOfData(), 48u);
    const std::string status = Ask(Frame(Code::ReadStatus), kStatusLength);
    // The length is given because the text starts with a zero byte, which would otherwise end it.
    EXPECT_EQ(status.substr(18, 2), std::string("\x00\x30", 2));

    start.SwitchOff = true;
    // The acknowledgement is read here so that it does not end up in front of the next reply.
    Ask(*comm::BuildStartFrame("7A0041", start, ""), 6);
    EXPECT_TRUE(first->SwitchedOff());
    EXPECT_TRUE(comm::IdentityRecord::Parse(Ask(Frame(Code::Connect), 9))->SwitchedOff());
    // A switched-off logger still answers, with these three status bytes set to 0xFF.
    EXPECT_EQ(Ask(Frame(Code::ReadStatus), kStatusLength).substr(10, 3), "\xFF\xFF\xFF");
}

TEST_F(LineSimulator, CommandsItDoesNotPlayGetNoAnswer) {
    line->Write(Frame(Code::A9));
    line->Write(Frame(Code::BC));
    line->Write(comm::BuildBDFrame());
    line->Write(Frame(Code::ReadStatus, {}, "123456")); // no such logger on the line
    EXPECT_EQ(line->ReadUntilSilence(200ms), "");
    // Commands without an answer are still recorded, but the frame for a foreign id is not.
    EXPECT_EQ(first->Received().size(), 3u); // A9, BC, BD
}

TEST(NoisyLine, ZeroBytesBeforeAFrameDoNotHideIt) {
    sim::LoggerSimulator simulator;
    simulator.AddLineLogger(sim::PatternLogger("7A0043", 4.1f));
    ASSERT_TRUE(simulator.Start()) << simulator.Error();
    PtyLine line(simulator.LinePath());
    const std::string status = Frame(Code::ReadStatus, {}, "7A0043");
    // The id itself has a zero as its second byte, so the simulator must skip the leading zeros
    // without losing that one.
    for (const std::size_t zeros : {1, 2}) {
        line.Write(std::string(zeros, '\0') + status);
        const std::string reply = line.Read(kStatusLength);
        ASSERT_EQ(reply.size(), kStatusLength) << zeros << " zero bytes";
        EXPECT_EQ(reply.substr(0, 4), std::string("\x7A\x00\x43\xC3", 4));
    }
}

TEST(LineRate, RepliesComeAtTheLineRate) {
    sim::LoggerSimulator simulator({2400, 1, {}}); // 240 bytes a second
    simulator.AddLineLogger(sim::PatternLogger("7A0040", 4.0f));
    ASSERT_TRUE(simulator.Start()) << simulator.Error();
    PtyLine line(simulator.LinePath());
    // Taken before the write, so the measured time covers the whole exchange.
    const auto start = std::chrono::steady_clock::now();
    line.Write(Frame(Code::ReadStatus, {}, "7A0040"));
    EXPECT_EQ(line.Read(kStatusLength).size(), kStatusLength);
    // Tests a lower bound alone, since a busy machine can make the reply later. 22 / 240 s is 91.7
    // ms, and 80 leaves some room.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 80ms); // 22 bytes take about 92 ms
}

} // namespace
