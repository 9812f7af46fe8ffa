/*
 * Checks clsCRC as a number, as a two-byte string and as the test of a block ending in its own
 * CRC.
 */
#include "comm/clsCRC.h"

#include <gtest/gtest.h>

namespace {

TEST(Crc, PublishedVectors) {
    const clsCRC crc;
    EXPECT_EQ(clsCRC::Compute("123456789"), 0x31C3); // the CRC-16/XMODEM check value
    EXPECT_EQ(crc.GetCRC("\xAA\x55\xAA\xA2"), "\x50\xFE");
    EXPECT_EQ(crc.GetCRC(std::string(2, '\0')), std::string(2, '\0'));
    EXPECT_EQ(crc.GetCRC(""), "");
}

TEST(Crc, CheckNeedsMoreThanThreeBytesAndAMatchingCrc) {
    const clsCRC crc;
    EXPECT_TRUE(crc.CheckCRC("\xAA\x55\xAA\xA2\x50\xFE"));
    EXPECT_TRUE(crc.CheckCRC(std::string(4, '\0')));
    // The CRC of zero bytes is zero, so this case can fail on length alone.
    EXPECT_FALSE(crc.CheckCRC(std::string(3, '\0')));
    EXPECT_FALSE(crc.CheckCRC("\xAA\x55\xAA\xA2\x50\xFF"));
    EXPECT_FALSE(crc.CheckCRC(""));
}

} // namespace
