// The block check of a dump on small hand-made memories of type 4.1 (one
// marker byte ends the data) and 4.3 (the marker twice).

#include "logger/DumpCheck.h"

#include "core/LoggerTypes.h"
#include "sim/MemoryLayout.h"

#include <gtest/gtest.h>

namespace {

const std::string kId("\x7A\x00\x41", 3);

std::string DumpOf(float type, const std::string& memory) {
    std::string dump;
    for (std::size_t a = 0; a < memory.size(); a += 8)
        dump += sim::EncodeBlock(type, kId, a, memory.substr(a, 8));
    return dump;
}

LoggerRecord RecordOf(float type, int32_t dataStart, int32_t memoryKb) {
    LoggerRecord r;
    r.LoggerVersion = type;
    r.DataStart = dataStart;
    r.EndMarker = "\xFF\xFF";
    r.MemorySize = memoryKb;
    return r;
}

// Samples of 0x11 from address 16, the marker byte once at Address.
std::string MemoryWithMarkerAt(std::size_t size, std::size_t address) {
    std::string memory(size, '\x11');
    if (address < size)
        memory[address] = '\xFF';
    return memory;
}

logger::CheckedDump Check(const std::string& dump, const LoggerRecord& r) {
    return logger::CheckDump(dump, r, [](int32_t, int32_t) {});
}

TEST(DumpCheck, BlockLengthsByType) {
    EXPECT_EQ(logger::DumpBlockLength(LoggerType::V41), 12u);
    EXPECT_EQ(logger::DumpBlockLength(LoggerType::V42), 15u);
    EXPECT_EQ(logger::DumpBlockLength(LoggerType::V40), 10u);
    EXPECT_EQ(logger::DumpBlockLength(LoggerType::V91), 10u) << "a type not listed";
}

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
    badMiddle[12 * 2 + 5] ^= 0x40;
    std::string badAfterMarker = goodMarked;
    badAfterMarker[12 * 6 + 5] ^= 0x40;
    const std::string full = DumpOf(4.1f, MemoryWithMarkerAt(1024, 1024));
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
        {"one marker byte ends a 4.1 image", 4.1f, DumpOf(4.1f, marked), 32, 64, true},
        {"one marker byte does not end a 4.3 image", 4.3f, DumpOf(4.3f, marked), 32, 64, false},
        {"two marker bytes end a 4.3 image", 4.3f,
         DumpOf(4.3f, MemoryWithMarkerAt(64, 40).replace(41, 1, "\xFF")), 32, 64, true},
        {"nothing good", 4.1f, std::string(40, '\x33'), 32, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const logger::CheckedDump checked = Check(c.dump, RecordOf(c.type, 17, c.memoryKb));
        EXPECT_EQ(checked.Image.size(), c.imageLength);
        EXPECT_EQ(checked.Complete, c.complete);
    }
}

TEST(DumpCheck, AnImageExactlyDataStartLongIsIncomplete) {
    const std::string memory = MemoryWithMarkerAt(16, 15);
    EXPECT_FALSE(Check(DumpOf(4.1f, memory), RecordOf(4.1f, 16, 32)).Complete);
    EXPECT_TRUE(Check(DumpOf(4.1f, memory), RecordOf(4.1f, 15, 32)).Complete);
}

TEST(DumpCheck, TheImageHoldsThePayloadsOfFifteenByteBlocks) {
    const std::string memory = MemoryWithMarkerAt(32, 20);
    const logger::CheckedDump checked = Check(DumpOf(4.2f, memory), RecordOf(4.2f, 17, 32));
    EXPECT_EQ(checked.Image, memory);
    EXPECT_TRUE(checked.Complete);
}

TEST(DumpCheck, EveryStepIsCountedAgainstTheRoundedBlockCount) {
    std::vector<std::pair<int32_t, int32_t>> steps;
    const std::string dump = "\x01\x02\x03" + DumpOf(4.1f, MemoryWithMarkerAt(24, 20));
    logger::CheckDump(dump, RecordOf(4.1f, 17, 32), [&](int32_t s, int32_t t) { steps.emplace_back(s, t); });
    ASSERT_EQ(steps.size(), 6u) << "three skipped bytes and three blocks";
    EXPECT_EQ(steps.back(), std::make_pair(6, 3)) << "39 bytes / 12, rounded";
}

} // namespace
