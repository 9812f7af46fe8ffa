#include "irda/FrameCrc.h"

#include <gtest/gtest.h>

namespace {

struct CrcCase {
    std::string Frame; // with two bytes for the CRC
    std::string Expected;
};

TEST(FrameCrc, TheTwoFramesTheLibraryBuildsCarryTheirCrcHighByteFirst) {
    const std::vector<CrcCase> cases = {
        {std::string("\xAA\x55\xAA\xA2\0\0", 6), "\xAA\x55\xAA\xA2\x50\xFE"}, // the identity query
        {std::string("\x12\x34\x56\xD0\0\0", 6), "\x12\x34\x56\xD0\x80\xCE"}, // the abort to logger 12 34 56
        {std::string("123456789\0\0", 11), "123456789\x31\xC3"},              // the published check value
    };
    for (CrcCase c : cases) {
        irda::AppendCrc(c.Frame);
        EXPECT_EQ(c.Frame, c.Expected);
        EXPECT_EQ(irda::Crc16(c.Frame), 0) << "a frame with its CRC checks to zero";
    }
}

} // namespace
