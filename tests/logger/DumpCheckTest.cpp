// The block check of a dump on small hand-made memories of type 4.1 (in the
// one-byte form one marker byte ends the data, in the two-byte form the marker
// twice) and 4.3 (the marker twice).

#include "logger/DumpCheck.h"

#include "core/LoggerTypes.h"
#include "sim/MemoryLayout.h"

#include <gtest/gtest.h>

namespace {

// The length is given because the second byte is zero; built from the literal alone, the string
// would end after its first byte.
const std::string kId("\x7A\x00\x41", 3);

// The dump of a whole memory: one encoded block for each 8 bytes, in order and with the offset as
// its address. Block i starts at DumpBlockLength(type) * i, which is how the tests below cut,
// damage and reorder single blocks.
std::string DumpOf(float type, const std::string& memory) {
    std::string dump;
    for (std::size_t a = 0; a < memory.size(); a += 8)
        dump += sim::EncodeBlock(type, kId, a, memory.substr(a, 8));
    return dump;
}

// A record with just the fields set here. The tests choose dataStart above the flag byte, and
// memoryKb caps the image: 1 stands for 1024 bytes.
LoggerRecord RecordOf(float type, int32_t dataStart, int32_t memoryKb) {
    LoggerRecord r;
    r.LoggerVersion = type;
    r.DataStart = dataStart;
    // The pair is set for every type, so where one byte is enough, that follows from the type and
    // the flag byte in the image, not from this field.
    r.EndMarker = "\xFF\xFF";
    r.MemorySize = memoryKb;
    return r;
}

constexpr char kOneByteForm = 0x00;
constexpr char kTwoByteForm = 0x01;
// Byte 13 lies in the second block (bytes 8 to 15), so an image must hold at least two blocks
// before its sample width can be read.
constexpr std::size_t kFlagByte = 13;

// Samples of 0x11, the marker byte once at Address; the flag byte chooses the
// sample width of types 4.0 to 4.2.
std::string MemoryWithMarkerAt(std::size_t size, std::size_t address, char flags = kOneByteForm) {
    std::string memory(size, '\x11');
    if (kFlagByte < size)
        memory[kFlagByte] = flags;
    // An address equal to the size gives a memory without a marker, as in (64, 64) and (1024,
    // 1024) below.
    if (address < size)
        memory[address] = '\xFF';
    return memory;
}

// The check with its progress steps ignored; the last test calls CheckDump itself to see them.
logger::CheckedDump Check(const std::string& dump, const LoggerRecord& r) {
    return logger::CheckDump(dump, r, [](int32_t, int32_t) {});
}

TEST(DumpCheck, BlockLengthsByType) {
    EXPECT_EQ(logger::DumpBlockLength(LoggerType::V41), 12u);
    EXPECT_EQ(logger::DumpBlockLength(LoggerType::V42), 15u);
    EXPECT_EQ(logger::DumpBlockLength(LoggerType::V40), 10u);
    EXPECT_EQ(logger::DumpBlockLength(LoggerType::V91), 10u) << "a type not listed";
}

// An image is complete when it holds the end marker or fills the memory. A bad or cut block ends
// the image before it, but leaves it complete if the marker has already come.
TEST(DumpCheck, CompletenessRules) {
    const std::string marked = MemoryWithMarkerAt(64, 40);
    const std::string unmarked = MemoryWithMarkerAt(64, 64);
    struct Case {
        const char* name;
        float type;
        std::string dump;
        int32_t memoryKb;
        std::size_t imageLength;
        bool complete;
    };
    const std::string goodMarked = DumpOf(4.1f, marked);
    std::string badMiddle = goodMarked;
    // One flipped bit in block 2 (addresses 16 to 23) leaves blocks 0 and 1, 16 bytes, well before
    // the marker at 40.
    badMiddle[12 * 2 + 5] ^= 0x40;
    std::string badAfterMarker = goodMarked;
    // Block 6 starts at address 48, so the 48 bytes kept still hold the marker at 40.
    badAfterMarker[12 * 6 + 5] ^= 0x40;
    // 1024 bytes without a marker: only the length can make this one complete, and only with a
    // memoryKb of 1.
    const std::string full = DumpOf(4.1f, MemoryWithMarkerAt(1024, 1024));
    // The 64-byte memories make 8 blocks of 12, 96 bytes; with 5 cut off, 91 remain, which is 7
    // whole blocks or 56 bytes of image. The full memory makes 128 blocks; with the last one bad,
    // 127 give 1016 bytes, with neither a marker nor the full length.
    const std::vector<Case> cases = {
        {"three stray bytes first", 4.1f, "\x01\x02\x03" + goodMarked, 32, 64, true},
        {"last block cut, marker in the image", 4.1f, goodMarked.substr(0, goodMarked.size() - 5), 32, 56,
         true},
        {"last block cut, no marker", 4.1f, DumpOf(4.1f, unmarked).substr(0, 12 * 8 - 5), 32, 56, false},
        {"last block cut of a full memory", 4.1f, full + full.substr(0, 7), 1, 1024, true},
        {"bad block before the marker", 4.1f, badMiddle, 32, 16, false},
        {"bad block after the marker", 4.1f, badAfterMarker, 32, 48, true},
        {"bad block of a full memory stops without the length rule", 4.1f,
         full.substr(0, full.size() - 12) + std::string(12, '\x33'), 1, 1016, false},
        {"one marker byte ends a one-byte 4.1 image", 4.1f, DumpOf(4.1f, marked), 32, 64, true},
        {"one marker byte does not end a two-byte 4.1 image", 4.1f,
         DumpOf(4.1f, MemoryWithMarkerAt(64, 40, kTwoByteForm)), 32, 64, false},
        {"two marker bytes end a two-byte 4.1 image", 4.1f,
         DumpOf(4.1f, MemoryWithMarkerAt(64, 40, kTwoByteForm).replace(41, 1, "\xFF")), 32, 64, true},
        {"one marker byte does not end a 4.3 image", 4.3f, DumpOf(4.3f, marked), 32, 64, false},
        {"two marker bytes end a 4.3 image", 4.3f,
         DumpOf(4.3f, MemoryWithMarkerAt(64, 40).replace(41, 1, "\xFF")), 32, 64, true},
        {"nothing good", 4.1f, std::string(40, '\x33'), 32, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Data start 17 lies past the flag byte and before the marker at 40.
        const logger::CheckedDump checked = Check(c.dump, RecordOf(c.type, 17, c.memoryKb));
        EXPECT_EQ(checked.Image.size(), c.imageLength);
        EXPECT_EQ(checked.Complete, c.complete);
    }
}

// A two-byte sample with a low byte 0xFF, or a reading between -1 and 0 °C
// (high byte 0xFF), before a bad block: the data go on past the cut.
TEST(DumpCheck, AMarkerByteInsideTwoByteSamplesIsNoEnd) {
    // Neither sample text puts two 0xFF bytes side by side, so a check that needs the pair must
    // pass over both.
    const struct {
        const char* name;
        std::string samples;
    } cases[] = {{"low byte 0xFF", std::string("\x14\xFF\x15\x02", 4)},
                 {"-0.5 °C", std::string("\xFF\x80\xFF\x80", 4)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const float type : {4.0f, 4.1f, 4.2f}) {
            // The real end is the pair at 90 and 91. The samples go to bytes 52 to 55, in block 6,
            // and so stay in the image when block 8 is damaged.
            std::string memory = MemoryWithMarkerAt(96, 90, kTwoByteForm).replace(91, 1, "\xFF");
            memory.replace(52, c.samples.size(), c.samples);
            const std::size_t n = logger::DumpBlockLength(type);
            std::string dump = DumpOf(type, memory);
            // The undamaged dump must pass first, so that the refusal below can only come from the
            // cut.
            EXPECT_TRUE(Check(dump, RecordOf(type, 49, 32)).Complete) << type;
            // Half a block in, whatever the block length: for 12 bytes this is byte 102. Blocks 0
            // to 7 remain, 64 bytes.
            dump[n * 8 + n / 2] ^= 0x40; // block 8, after the samples
            const logger::CheckedDump cut = Check(dump, RecordOf(type, 49, 32));
            EXPECT_EQ(cut.Image, memory.substr(0, 64)) << type;
            EXPECT_FALSE(cut.Complete) << type;
        }
    }
}

// One marker byte ends the data only where no sample can take its value: the
// half-degree bytes of types 1.5 and 4.0 to 4.2, whose marker code parts warm
// from cold. Every other form can hold the byte as data and needs the pair.
TEST(DumpCheck, TheMarkerRuleOfEachType) {
    using namespace LoggerType;
    // Type 1.5 has the same answer in both columns: the flag byte changes the rule for 4.0 to 4.2
    // alone.
    const struct {
        float type;
        bool oneByteEndsOneByteForm;
        bool oneByteEndsTwoByteForm;
    } types[] = {
        {V15, true, true},   {V30, false, false}, {V31, false, false}, {V40, true, false},
        {V41, true, false},  {V42, true, false},  {V43, false, false}, {V45, false, false},
        {V50, false, false}, {V51, false, false}, {V52, false, false}, {V53, false, false},
        {V61, false, false}, {V62, false, false}, {V80, false, false}, {V81, false, false},
        {V82, false, false}, {V83, false, false}, {V90, false, false}, {V91, false, false},
        {V93, false, false},
    };
    for (const auto& t : types) {
        SCOPED_TRACE(t.type);
        for (const char flags : {kOneByteForm, kTwoByteForm}) {
            const std::string once = MemoryWithMarkerAt(64, 40, flags);
            const bool ends = flags == kOneByteForm ? t.oneByteEndsOneByteForm : t.oneByteEndsTwoByteForm;
            EXPECT_EQ(Check(DumpOf(t.type, once), RecordOf(t.type, 17, 32)).Complete, ends) << int{flags};
            // The same memory with the byte at 41 set too: the pair must end the data for each
            // type and either flag.
            const std::string twice = std::string(once).replace(41, 1, "\xFF");
            EXPECT_TRUE(Check(DumpOf(t.type, twice), RecordOf(t.type, 17, 32)).Complete) << int{flags};
        }
    }
}

// Blocks that carry their address follow from address 0 in steps of 8; one out
// of that order ends the check as a damaged one does.
TEST(DumpCheck, AddressedBlocksMustFollowFromAddressZero) {
    // The marker pair at 100 and 101 lies in block 12 of 16, so faults at blocks 3 to 5 come
    // before it and one after block 13 comes behind it.
    const std::string memory = MemoryWithMarkerAt(128, 100, kTwoByteForm).replace(101, 1, "\xFF");
    for (const float type : {4.1f, 4.2f}) {
        SCOPED_TRACE(type);
        const std::size_t n = logger::DumpBlockLength(type);
        const std::string dump = DumpOf(type, memory);
        // Blocks met before the one with address 0 are skipped and add nothing to the image, so
        // this tail alone gives an empty one, and in front of a whole dump it does no harm.
        const std::string tail = dump.substr(n * 6); // an earlier dump's blocks from address 48 on
        auto block = [&](std::size_t i) { return dump.substr(n * i, n); };
        const struct {
            const char* name;
            std::string dump;
            std::size_t imageLength;
            bool complete;
        } cases[] = {
            {"an earlier dump's tail alone", tail, 0, false},
            {"the tail, then the whole dump", tail + dump, 128, true},
            {"the first block damaged", "\x00" + dump.substr(1), 0, false},
            {"a block repeated before the marker", dump.substr(0, n * 4) + block(3) + dump.substr(n * 4), 32,
             false},
            {"a block left out before the marker", dump.substr(0, n * 4) + dump.substr(n * 5), 32, false},
            {"a block repeated after the marker", dump.substr(0, n * 14) + block(13) + dump.substr(n * 14),
             112, true},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const logger::CheckedDump checked = Check(c.dump, RecordOf(type, 49, 32));
            // Comparing the bytes, not just the length, shows that a repeated block is not taken
            // twice: after blocks 0 to 3 a second block 3 ends the image at 32 bytes.
            EXPECT_EQ(checked.Image, memory.substr(0, c.imageLength));
            EXPECT_EQ(checked.Complete, c.complete);
        }
    }
}

// A logger that answers one request with its dump three times.
TEST(DumpCheck, TheImageNeverOutgrowsTheMemory) {
    const std::string full = MemoryWithMarkerAt(1024, 1024);
    // With addresses, the second copy starts again at 0 where 64 is due, which ends the image at
    // 64 bytes. Plain blocks show no such break, so all three copies are taken, 192 bytes, still
    // under the 1024 of the memory.
    const std::string part = MemoryWithMarkerAt(64, 40);
    const struct {
        const char* name;
        float type;
        std::string memory;
        std::string image;
    } cases[] = {
        {"addressed blocks: the first dump", 4.1f, part, part},
        {"plain blocks of a full memory: the memory", 4.0f, full, full},
        {"plain blocks of a part: as much as the memory holds", 4.0f, part,
         (part + part + part).substr(0, 1024)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string once = DumpOf(c.type, c.memory);
        const logger::CheckedDump checked = Check(once + once + once, RecordOf(c.type, 17, 1));
        EXPECT_LE(checked.Image.size(), 1024u);
        EXPECT_TRUE(checked.Image == c.image);
        EXPECT_TRUE(checked.Complete);
    }
}

// The image must be longer than DataStart, even with a marker in it: 16 bytes fail with a data
// start of 16 and pass with 15. The marker is the last byte, at 15.
TEST(DumpCheck, AnImageExactlyDataStartLongIsIncomplete) {
    const std::string memory = MemoryWithMarkerAt(16, 15);
    EXPECT_FALSE(Check(DumpOf(4.1f, memory), RecordOf(4.1f, 16, 32)).Complete);
    EXPECT_TRUE(Check(DumpOf(4.1f, memory), RecordOf(4.1f, 15, 32)).Complete);
}

// Each 15-byte block carries 8 bytes of memory, so 60 bytes of dump must give exactly 32 of image,
// with nothing of the block's other 7 bytes among them.
TEST(DumpCheck, TheImageHoldsThePayloadsOfFifteenByteBlocks) {
    const std::string memory = MemoryWithMarkerAt(32, 20);
    const logger::CheckedDump checked = Check(DumpOf(4.2f, memory), RecordOf(4.2f, 17, 32));
    EXPECT_EQ(checked.Image, memory);
    EXPECT_TRUE(checked.Complete);
}

// The step number can pass the total, since a skipped byte counts as a step just as a block does,
// while the total comes from the dump's length alone. Whoever shows the progress must allow for
// this.
TEST(DumpCheck, EveryStepIsCountedAgainstTheRoundedBlockCount) {
    std::vector<std::pair<int32_t, int32_t>> steps;
    const std::string dump = "\x01\x02\x03" + DumpOf(4.1f, MemoryWithMarkerAt(24, 20));
    logger::CheckDump(dump, RecordOf(4.1f, 17, 32), [&](int32_t s, int32_t t) { steps.emplace_back(s, t); });
    // Stops the test here on a wrong count, as back() on an empty vector is undefined.
    ASSERT_EQ(steps.size(), 6u) << "three skipped bytes and three blocks";
    EXPECT_EQ(steps.back(), std::make_pair(6, 3)) << "39 bytes / 12, rounded";
}

} // namespace
