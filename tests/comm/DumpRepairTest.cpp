/*
 * Tests the repair of a memory dump twice: as a plain function with a scripted fetcher, then
 * through clsSockIrDA, where a fake library writes the dump file and answers the block requests.
 * Blocks carry their address and a CRC, so a test can build a dump with gaps, damage or repeats
 * and state the exact bytes expected back. Both halves also compare the addresses asked for, which
 * shows needless requests.
 */
#include "comm/DumpRepair.h"
#include "comm/CommandTable.h"
#include "comm/clsCRC.h"
#include "comm/clsSockIrDA.h"
#include "core/GlobalState.h"
#include "platform/Clock.h"

#include "FakeIrDALibrary.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace std::string_literals;

// The bytes count up from the low address byte and wrap after FF: Payload(0x10) is 10 to 17, so a
// block fetched for a wrong address shows in the comparison.
std::string Payload(uint16_t address) {
    std::string payload;
    for (int i = 0; i < 8; ++i)
        payload += static_cast<char>((address + i) & 0xFF);
    return payload;
}

// A good block of the 12- or 15-byte layout as a logger sends it.
std::string Block(std::size_t length, uint16_t address) {
    // The s suffix keeps the embedded zero byte, which would end a plain C string. Three head
    // bytes, eight of payload, two of address and two of CRC make 15; without the head it is 12.
    std::string block = length == 15 ? "\x7A\x00\x41"s : std::string();
    block += Payload(address);
    block += static_cast<char>(address >> 8);
    block += static_cast<char>(address & 0xFF);
    return block + clsCRC().GetCRC(block);
}

std::string Blocks(std::size_t length, std::initializer_list<uint16_t> addresses) {
    std::string dump;
    for (uint16_t address : addresses)
        dump += Block(length, address);
    return dump;
}

// Answers every fetch with the payload of its address, and records the addresses asked for.
struct Fetches {
    std::vector<uint16_t> Asked;
    std::optional<uint16_t> FailAt;
    // The returned function holds this, so the Fetches object must outlive it. An address is
    // recorded before FailAt is looked at, so a failed request is listed too.
    comm::BlockFetcher Fetcher() {
        return [this](uint16_t address) -> std::optional<std::string> {
            Asked.push_back(address);
            if (FailAt && *FailAt == address)
                return std::nullopt;
            return Payload(address);
        };
    }
};

struct RepairCase {
    const char* Name;
    std::string Dump;
    std::vector<uint16_t> Fetched;
    std::string Repaired;
};

TEST(DumpRepair, GoodBlocksStayInAddressOrderAndGapsAreFetched) {
    const std::string filler = comm::DamageFiller();
    // A valid block whose address reads FF FF. Between 0x00 and 0x10 it stands where 0x08 belongs,
    // so it is kept unchanged and 0x08 is not fetched.
    const std::string ffff = Block(12, 0xFFFF);
    const std::vector<RepairCase> cases = {
        {"whole", Blocks(12, {0x00, 0x08, 0x10}), {}, Blocks(12, {0x00, 0x08, 0x10})},
        {"a gap at 0x0010",
         Blocks(12, {0x00, 0x08, 0x18}),
         {0x10},
         Blocks(12, {0x00, 0x08}) + comm::RebuiltBlock(12, 0x10, Payload(0x10)) + Block(12, 0x18)},
        {"a dump starting at 0x0010",
         Blocks(12, {0x10, 0x18}),
         {0x00, 0x08},
         Blocks(12, {0x00, 0x08, 0x10, 0x18})},
        {"stray trailing bytes",
         Blocks(12, {0x00, 0x08}) + "\x01\x02\x03\x04\x05"s,
         {},
         Blocks(12, {0x00, 0x08}) + filler},
        {"a damaged block between good ones",
         Block(12, 0x00) + "\xEE"s + Block(12, 0x08).substr(1) + Block(12, 0x10),
         {0x08},
         Blocks(12, {0x00, 0x08, 0x10})},
        {"a repeated block", Blocks(12, {0x00, 0x08, 0x08, 0x10}), {}, Blocks(12, {0x00, 0x08, 0x10})},
        {"an FF FF block takes its place",
         Block(12, 0x00) + ffff + Block(12, 0x10),
         {},
         Block(12, 0x00) + ffff + Block(12, 0x10)},
    };
    for (const RepairCase& c : cases) {
        Fetches fetches;
        EXPECT_EQ(comm::RepairDump(c.Dump, 12, fetches.Fetcher()), c.Repaired) << c.Name;
        EXPECT_EQ(fetches.Asked, c.Fetched) << c.Name;
    }
}

TEST(DumpRepair, ABlockThatCannotBeFetchedEndsTheDumpWithTheFiller) {
    Fetches fetches;
    fetches.FailAt = 0x10;
    // The gap holds 0x08, 0x10 and 0x18. The second fetch fails, so 0x18 is not asked for and the
    // good block at 0x20 is dropped as well.
    EXPECT_EQ(comm::RepairDump(Blocks(12, {0x00, 0x20}), 12, fetches.Fetcher()),
              Block(12, 0x00) + comm::RebuiltBlock(12, 0x08, Payload(0x08)) + comm::DamageFiller());
    EXPECT_EQ(fetches.Asked, (std::vector<uint16_t>{0x08, 0x10}));
    EXPECT_EQ(comm::DamageFiller().size(), 66u);
    EXPECT_EQ(comm::DamageFiller().substr(60), "ERROR!");
}

TEST(DumpRepair, ALongBlockDumpIsRebuiltInItsOwnLayout) {
    Fetches fetches;
    const std::string repaired = comm::RepairDump(Blocks(15, {0x00, 0x18, 0x20}), 15, fetches.Fetcher());
    EXPECT_EQ(fetches.Asked, (std::vector<uint16_t>{0x08, 0x10}));
    ASSERT_EQ(repaired.size(), 5u * 15u);
    clsCRC crc;
    // In this layout the address follows three head bytes and eight of payload: high byte at
    // offset 11, low byte at 12.
    for (std::size_t at = 0, address = 0; at < repaired.size(); at += 15, address += 8) {
        const std::string block = repaired.substr(at, 15);
        EXPECT_TRUE(crc.CheckCRC(block)) << at;
        EXPECT_EQ(block.substr(3, 8), Payload(static_cast<uint16_t>(address))) << at;
        EXPECT_EQ(static_cast<uint8_t>(block[12]), address) << "address order";
    }
    EXPECT_EQ(repaired.substr(15, 3), "\0\0\0"s) << "a rebuilt block's filler bytes";
}

// The read-out through the transport: the library writes the dump, the
// transport repairs it with CmdReadBlock and replaces it.
class ReadOutTest : public ::testing::Test {
protected:
    void SetUp() override {
        modGlobal = GlobalState{};
        modGlobal.AppTempPath = temp.path();
        // The hook reads dump when the library is called, so a test may set it after SetUp.
        library->WriteDump = [this](const std::string& file) {
            QFile out(QString::fromStdString(file));
            if (!out.open(QIODevice::WriteOnly))
                return -1;
            out.write(dump.data(), static_cast<qint64>(dump.size()));
            return 0;
        };
        library->Answer = [](const std::string& frame) {
            // The casts stop bytes from 0x80 up being sign-extended where char is signed. The
            // reply is four head bytes, eight of payload, eight zeros and two of CRC, 22 in all.
            const uint16_t address =
                static_cast<uint16_t>((static_cast<uint8_t>(frame[4]) << 8) | static_cast<uint8_t>(frame[5]));
            const std::string reply = "\x7A\x00\x41\xCD"s + Payload(address) + std::string(8, '\0');
            return reply + clsCRC().GetCRC(reply);
        };
    }
    void TearDown() override { modGlobal = GlobalState{}; }

    std::string ReadOut(int16_t blockLength) {
        return transport.Command(0, "7A0041", comm::Cmd::ReadMemory, blockLength, {});
    }
    std::string DumpFile() const {
        QFile in(temp.filePath("7A0041.tmp"));
        in.open(QIODevice::ReadOnly);
        return in.readAll().toStdString();
    }
    std::vector<std::string> ReadBlockParams() const {
        std::vector<std::string> params;
        // The dump request is recorded as ReadEEPROM and skipped here; offsets 4 and 5 of a
        // Command frame hold the block address.
        for (const FakeLibraryCall& call : library->Calls)
            if (call.Function == "Command")
                params.push_back(call.Frame.substr(4, 2));
        return params;
    }

    QTemporaryDir temp;
    std::string dump;
    std::shared_ptr<FakeIrDALibrary> library = std::make_shared<FakeIrDALibrary>();
    clsSockIrDA transport{library};
};

TEST_F(ReadOutTest, TheDumpIsRepairedInPlaceAndItsPathIsTheReply) {
    dump = Blocks(12, {0x00, 0x08, 0x18});
    const std::string reply = ReadOut(12);
    EXPECT_EQ(reply, temp.filePath("7A0041.tmp").toStdString());
    EXPECT_EQ(library->DumpFile, reply);
    EXPECT_EQ(ReadBlockParams(), (std::vector<std::string>{"\x00\x10"s}));
    EXPECT_EQ(DumpFile(),
              Blocks(12, {0x00, 0x08}) + comm::RebuiltBlock(12, 0x10, Payload(0x10)) + Block(12, 0x18));
    EXPECT_FALSE(QFile::exists(temp.filePath("7A0041.tmp.tmp")));
}

TEST_F(ReadOutTest, ADamagedReadBlockReplyRepairsNothing) {
    // A copy is needed because the new function replaces library->Answer; calling that member from
    // inside it would recurse without end.
    const auto answer = library->Answer;
    library->Answer = [answer](const std::string& frame) {
        std::string reply = answer(frame);
        // Offset 5 is the second payload byte, so the CRC no longer fits. This counts as a failed
        // fetch: the filler follows 0x08 and the good block at 0x18 is dropped.
        reply[5] ^= 0x01;
        return reply;
    };
    dump = Blocks(12, {0x00, 0x08, 0x18});
    ReadOut(12);
    EXPECT_EQ(DumpFile(), Blocks(12, {0x00, 0x08}) + comm::DamageFiller());
}

TEST_F(ReadOutTest, ShortBlocksAreNotRepairedAndALibraryFailureGivesNothing) {
    dump = "\x01\x02\x03"s;
    EXPECT_EQ(ReadOut(10), temp.filePath("7A0041.tmp").toStdString());
    EXPECT_EQ(DumpFile(), dump);
    library->WriteDump = [](const std::string&) { return -1; };
    EXPECT_EQ(ReadOut(12), "");
}

TEST_F(ReadOutTest, CancelWhileTheDumpIsReadBackLeavesItAsTheLibraryWroteIt) {
    platform::VirtualClock clock;
    platform::ScopedClock scoped(clock);
    dump = Blocks(12, {0x00, 0x18});
    clock.OnProcessEvents([&] {
        // The flag waits for the first recorded library call; set from the start, it could stop
        // the read-out before there is a dump to leave alone.
        if (!library->Calls.empty())
            modGlobal.CancelFlag = true;
    });
    EXPECT_EQ(ReadOut(12), "");
    EXPECT_EQ(DumpFile(), dump);
    EXPECT_TRUE(ReadBlockParams().empty());
}

} // namespace
