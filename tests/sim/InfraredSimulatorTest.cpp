/*
 * Runs simulated infrared loggers and a foreign device in a temporary medium folder and talks to
 * them through the platform's infrared API. The fixture adds the devices before starting the
 * simulator; tests then enumerate, query or connect, and send command frames over the connection.
 * Short commands go through Exchange, while ReadDump gathers the many packets of a memory read.
 * Fault settings on the simulator cut links or damage replies, and the last test builds its own
 * simulator to watch the adapter appear and vanish.
 */
#include "SimClients.h"

#include "comm/CommandTable.h"
#include "comm/IdentityRecord.h"
#include "comm/WireFrame.h"
#include "comm/clsCRC.h"
#include "core/Conversions.h"
#include "platform/IrLoggerService.h"
#include "sim/LoggerSimulator.h"
#include "sim/TemperaturePattern.h"
#include "tests/platform/IrMediumFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using platform::IrConnection;
using platform::IrStatus;
namespace Code = comm::CommandCode;

constexpr uint32_t kPhone = 0x00A1B2C3;
// One leading zero byte and 60 data bytes, which is five blocks of 12.
constexpr std::size_t kFirstDumpPacket = 61;
// The end packet is a leading byte followed by this many 0xFF bytes, nine in total.
constexpr std::size_t kEndPattern = 8;

// Two type 4.1 loggers and a phone in infrared range.
class InfraredSimulator : public ::testing::Test {
protected:
    // The first pointer is kept while more devices are added, so the simulator has to hold its
    // loggers at stable addresses.
    void SetUp() override {
        first = &simulator.AddInfraredLogger(sim::PatternLogger("7A0041", 4.1f));
        second = &simulator.AddInfraredLogger(sim::PatternLogger("7A0042", 4.1f));
        simulator.AddForeignDevice(kPhone, "Phone");
        ASSERT_TRUE(simulator.Start()) << simulator.Error();
    }

    IrConnection ConnectTo(const sim::SimLogger& logger) {
        IrConnection connection;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
        // compile in a function that returns one. The connection is handed back even when
        // connecting failed.
        EXPECT_EQ(IrConnection::Connect(sim::LoggerSimulator::DeviceIdOf(logger),
                                        platform::kLoggerIasClassName, connection),
                  IrStatus::Ok);
        return connection;
    }

    // Every packet of a memory read up to its end pattern (or the link's end).
    std::vector<std::string> ReadDump(IrConnection& connection) {
        // The request carries a zero byte in front of the frame, as the data packets do in the
        // other direction.
        EXPECT_EQ(connection.Send(std::string(1, '\0') + *comm::BuildFrame("7A0041", Code::ReadMemory)),
                  IrStatus::Ok);
        std::vector<std::string> packets;
        std::string packet;
        // A data packet may begin with marker bytes too; the end packet holds nothing else.
        while (connection.Receive(packet, 300ms) == IrStatus::Ok) {
            // Stored before the end test, so callers find the end packet last when the read was
            // complete. If the link drops or stays silent for 300 ms, the list holds just what
            // arrived.
            packets.push_back(packet);
            if (packet.size() == kEndPattern + 1 && packet.substr(1) == std::string(kEndPattern, '\xFF'))
                break;
        }
        return packets;
    }

    // Has to stay above the simulator, whose initializer asks it for the folder; it is also
    // destroyed after the simulator.
    ScopedIrMedium medium;
    sim::LoggerSimulator simulator{{0, 1, medium.Folder()}};
    sim::SimLogger* first = nullptr;
    sim::SimLogger* second = nullptr;
    const clsCRC crc{};
};

TEST_F(InfraredSimulator, EnumerationShowsTwoLoggersAndTheForeignDevice) {
    std::vector<platform::IrDeviceInfo> devices;
    ASSERT_EQ(platform::EnumerateIrDevices(devices), IrStatus::Ok);
    ASSERT_EQ(devices.size(), 3u);
    // The phone is added last but listed first, so the result does not follow the order of adding.
    EXPECT_EQ(devices[0].Nickname, "Phone");
    EXPECT_EQ(devices[1].DeviceId, sim::LoggerSimulator::DeviceIdOf(*first));
    EXPECT_EQ(devices[2].DeviceId, sim::LoggerSimulator::DeviceIdOf(*second));
}

TEST_F(InfraredSimulator, IasQueryTellsLoggersFromOtherDevices) {
    int32_t selector = 0;
    ASSERT_EQ(platform::QueryIas(sim::LoggerSimulator::DeviceIdOf(*first), platform::kLoggerIasClassName,
                                 platform::kIasLsapSelAttribute, selector),
              IrStatus::Ok);
    EXPECT_EQ(selector, platform::kLoggerLsapSelector);
    // The phone is in range but does not offer the loggers' class, so both the query and the
    // connection attempt are refused.
    EXPECT_EQ(
        platform::QueryIas(kPhone, platform::kLoggerIasClassName, platform::kIasLsapSelAttribute, selector),
        IrStatus::Refused);
    IrConnection connection;
    EXPECT_EQ(IrConnection::Connect(kPhone, platform::kLoggerIasClassName, connection), IrStatus::Refused);
}

TEST_F(InfraredSimulator, ExchangesInIrDAFraming) {
    IrConnection connection = ConnectTo(*first);
    const std::string identity = Exchange(connection, comm::SearchFrame1());
    // Replies start with three id bytes and a reply code at index 3, and end with a two-byte
    // checksum. The identity record is a separate nine-byte form.
    ASSERT_EQ(identity.size(), 9u);
    EXPECT_TRUE(crc.CheckCRC(identity));
    EXPECT_EQ(comm::IdentityRecord::Parse(identity)->LoggerID, "7A0041");

    const std::string status = Exchange(connection, *comm::BuildFrame("7A0041", Code::ReadStatus));
    ASSERT_EQ(status.size(), 22u);
    EXPECT_TRUE(crc.CheckCRC(status));
    EXPECT_EQ(static_cast<uint8_t>(status[3]), comm::ReplyCode::ReadStatus);

    const std::string battery = Exchange(connection, *comm::BuildFrame("7A0041", Code::B6));
    // Three id bytes, the code, one value at index 4 and the checksum make 7.
    ASSERT_EQ(battery.size(), 7u);
    EXPECT_EQ(static_cast<uint8_t>(battery[4]), 90);

    // A block holds 16 characters, so "Cold store, shel" is what gets written. The "10" behind its
    // hex digits is the same parameter that ReadInfo passes below to get the block back.
    const std::string text = "Cold store, shelf 3 ";
    EXPECT_EQ(Exchange(connection,
                       *comm::BuildFrame("7A0041", Code::WriteInfo, StrToHex(text.substr(0, 16)) + "10"))
                  .size(),
              7u);
    const std::string info = Exchange(connection, *comm::BuildFrame("7A0041", Code::ReadInfo, "10"));
    // The text follows one extra byte at index 4: 3 + 1 + 1 + 16 + 2 = 23.
    ASSERT_EQ(info.size(), 23u);
    EXPECT_EQ(info[4], '\0'); // the logger keeps additional information
    EXPECT_EQ(info.substr(5, 16), text.substr(0, 16));
}

TEST_F(InfraredSimulator, MemoryReadStartsWithA61BytePacketAndEndsWithTheEndPattern) {
    IrConnection connection = ConnectTo(*first);
    const std::vector<std::string> packets = ReadDump(connection);
    ASSERT_GE(packets.size(), 2u);
    EXPECT_EQ(packets.front().size(), kFirstDumpPacket);
    EXPECT_EQ(packets.back().substr(1), std::string(kEndPattern, '\xFF'));
    std::string stream;
    // Leaves out the last packet, which is the end pattern. With each leading byte removed, the
    // rest must join into the logger's own blocks without a gap.
    for (std::size_t i = 0; i + 1 < packets.size(); ++i) {
        EXPECT_LE(packets[i].size(), kFirstDumpPacket);
        EXPECT_EQ(packets[i][0], '\0');
        stream += packets[i].substr(1);
    }
    const std::vector<std::string> blocks = first->Dump();
    ASSERT_EQ(stream.size(), blocks.size() * 12);
    for (std::size_t i = 0; i < blocks.size(); ++i)
        ASSERT_EQ(stream.substr(i * 12, 12), blocks[i]) << i;
}

TEST_F(InfraredSimulator, AbortStopsTheMemoryRead) {
    IrConnection connection = ConnectTo(*first);
    ASSERT_EQ(connection.Send(std::string(1, '\0') + *comm::BuildFrame("7A0041", Code::ReadMemory)),
              IrStatus::Ok);
    std::string packet;
    // Waits for one packet first, so the abort arrives while the read is under way.
    ASSERT_EQ(connection.Receive(packet, 2s), IrStatus::Ok);
    ASSERT_EQ(connection.Send(std::string(1, '\0') + comm::BuildAbortFrame(first->IdBytes())), IrStatus::Ok);
    std::size_t after = 0;
    while (connection.Receive(packet, 300ms) == IrStatus::Ok)
        ++after;
    // The right side is the number of full 60-byte packets in a whole dump; 511 blocks, for
    // instance, would give 6132 / 60 = 102. An ignored abort would let nearly all of them through.
    EXPECT_LT(after, first->Dump().size() * 12 / 60);
    EXPECT_EQ(first->Received().back().Name, "CmdAbort");
}

TEST_F(InfraredSimulator, DroppedLinkClosesTheConnection) {
    // Set before the read so that the limit applies to its stream.
    simulator.Faults().DropLinkAfter(130);
    IrConnection connection = ConnectTo(*first);
    const std::vector<std::string> packets = ReadDump(connection);
    std::size_t bytes = 0;
    // Each leading byte is left out, so the limit counts data bytes: 130 could be 60 + 60 + 10.
    for (const std::string& p : packets)
        bytes += p.size() - 1;
    EXPECT_EQ(bytes, 130u);
    EXPECT_TRUE(connection.PeerClosed());
}

TEST_F(InfraredSimulator, FaultsAreReproducibleFromTheSeed) {
    // Returns twelve status replies joined into one string, a fingerprint of which were hit.
    // Reseeding restarts the random sequence, and the local connection gives each run a fresh
    // link.
    auto damagedReplies = [&](uint32_t seed) {
        simulator.Faults().Reseed(seed);
        simulator.Faults().SetRates(0.5, 0, 0);
        IrConnection connection = ConnectTo(*second);
        std::string replies;
        for (int i = 0; i < 12; ++i)
            replies += Exchange(connection, *comm::BuildFrame("7A0042", Code::ReadStatus));
        simulator.Faults().SetRates(0, 0, 0);
        return replies;
    };
    const std::string once = damagedReplies(7);
    EXPECT_EQ(damagedReplies(7), once);
    // A different seed must give another pattern, or the equality above would prove little.
    EXPECT_NE(damagedReplies(8), once);
}

TEST(InfraredRange, TheMediumFolderIsTheAdapterWhileTheSimulatorServes) {
    ScopedIrMedium parent;
    // A subfolder that has not been created yet, so the first enumeration finds no adapter.
    const std::string folder = parent.Folder() + "/medium";
    ::setenv("MORVALE_IR_MEDIUM", folder.c_str(), 1);
    std::vector<platform::IrDeviceInfo> devices;
    EXPECT_EQ(platform::EnumerateIrDevices(devices), IrStatus::NoAdapter);
    {
        // The inner scope ends the simulator's life before the last check, which expects the
        // adapter to be gone again.
        sim::LoggerSimulator simulator{{0, 1, folder}};
        simulator.AddInfraredLogger(sim::PatternLogger("7A0040", 4.0f));
        ASSERT_TRUE(simulator.Start()) << simulator.Error();
        EXPECT_EQ(platform::EnumerateIrDevices(devices), IrStatus::Ok);
        EXPECT_EQ(devices.size(), 1u);
    }
    EXPECT_EQ(platform::EnumerateIrDevices(devices), IrStatus::NoAdapter);
}

} // namespace
