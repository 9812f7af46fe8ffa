/*
 * Tests the identity record a logger answers with: decoding its type byte, parsing and encoding
 * the whole record, and the filter on the first ID byte that a search applies. The type codes are
 * compared as exact floats.
 */
#include "comm/IdentityRecord.h"

#include "comm/clsCRC.h"
#include "core/Conversions.h"

#include <gtest/gtest.h>

namespace {

using namespace comm;

TEST(IdentityRecord, TypeByteDecoding) {
    // Two readings fit these values: 0x41 gives its digits, 4.1, while bytes with a hex letter
    // give a tenth of their value, 0x2A = 42 as 4.2 and 0xF0 = 240 as 24.0.
    const std::pair<uint8_t, float> cases[] = {
        {0x52, 5.2f}, {0xF0, 24.0f}, {0x15, 1.5f}, {0x43, 4.3f}, {0x2A, 4.2f}, {0x41, 4.1f},
    };
    for (auto [byte, code] : cases)
        EXPECT_EQ(TypeCodeFromByte(byte), code) << int(byte);
}

TEST(IdentityRecord, SimulatorTypeByteRoundTrips) {
    for (float code : {1.5f, 3.0f, 4.0f, 4.1f, 4.2f, 5.2f, 9.3f, 24.0f})
        EXPECT_EQ(TypeCodeFromByte(TypeByteFromCode(code)), code);
    EXPECT_EQ(TypeByteFromCode(4.1f), 0x41);
    EXPECT_EQ(TypeByteFromCode(24.0f), 0xF0);
}

TEST(IdentityRecord, ParsesAndEncodesNineBytesWithCrc) {
    const std::string bytes = *HexToStr("7A004110410A00"
                                        "12E7");
    const std::optional<IdentityRecord> record = IdentityRecord::Parse(bytes);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->LoggerID, "7A0041");
    EXPECT_EQ(record->MemorySize, 0x10);
    EXPECT_EQ(record->TypeCode(), 4.1f);
    EXPECT_EQ(record->EndMarker(), "\x0A\x0A");
    EXPECT_FALSE(record->SwitchedOff());
    EXPECT_EQ(record->Encode(), bytes);
    EXPECT_TRUE(clsCRC().CheckCRC(record->Encode()));
}

TEST(IdentityRecord, ShortAnswerIsNoRecordAndStateMeansSwitchedOff) {
    EXPECT_FALSE(IdentityRecord::Parse("\x7A\x00\x41\x10\x41\x0A"));
    // Seven bytes without a CRC are enough to parse; the last one is the state.
    EXPECT_TRUE(IdentityRecord::Parse(*HexToStr("7A004110410A01"))->SwitchedOff());
}

TEST(IdentityRecord, SearchKeepsLoggerAndReadingDeviceIds) {
    // Both ends of the range 0x70 to 0x90 are accepted; 0xF0 depends on the flag.
    EXPECT_TRUE(SearchAcceptsFirstIdByte(0x70, false));
    EXPECT_TRUE(SearchAcceptsFirstIdByte(0x90, true));
    EXPECT_TRUE(SearchAcceptsFirstIdByte(0xF0, false));
    EXPECT_FALSE(SearchAcceptsFirstIdByte(0xF0, true));
    EXPECT_FALSE(SearchAcceptsFirstIdByte(0x6F, false));
    EXPECT_FALSE(SearchAcceptsFirstIdByte(0x91, false));
}

} // namespace
