// The settings blocks of measurement files: each parser with a good CRC, a bad
// CRC and an image that ends inside its block, plus the worked examples.
#include "ConvFixture.h"

#include "comm/clsCRC.h"
#include "data/FileSettings.h"

namespace data_tests {
namespace {

using namespace FileSettings;
using namespace Qt::StringLiterals;

// An image whose block at Offset holds Data followed by its CRC.
std::string ImageWithBlock(size_t offset, const std::string& data, size_t length = 0x60) {
    // The bytes around the block are zero. Replacing as many bytes as are put in keeps the image
    // at its length as long as the block fits into it.
    std::string image(length, '\0');
    const std::string block = data + clsCRC().GetCRC(data);
    image.replace(offset, block.size(), block);
    return image;
}

// blockLength counts the two CRC bytes, so the last of them is changed. XOR with a value other
// than zero always alters the byte, and the image is a copy, so the caller's good one stays
// usable.
std::string BadCrc(std::string image, size_t offset, size_t blockLength) {
    image[offset + blockLength - 1] ^= 0x5A;
    return image;
}

// The parsers change fields in place, and some leave fields alone when they find no block. A known
// start makes both visible.
LoggerRecord Fresh() {
    LoggerRecord record;
    record.CalValues = {0, 0};
    record.Decimals = 1;
    record.NumberFormat = u"0.0"_s;
    return record;
}

struct ParserCase {
    const char* Name;
    Parser Parse;
    size_t Offset;
    std::string Data; // without the CRC
    bool Good;        // the result with this data and its CRC
};

// Offset is where the data starts in the image. The CRC is left out here because ImageWithBlock
// computes it, so a changed data byte needs no new CRC by hand.
const ParserCase kParsers[] = {
    {"Type40", FileSettings_40, 0x26, Bytes({0x05, 0x80, 0x02}), true},
    {"Type50", FileSettings_50, 0x26, Bytes({0, 0, 80, 100, 160, 180, 0xFF}), true},
    {"Type61", FileSettings_61, 0x26, Bytes({0xFF, 0xFE, 0x00, 0x10, 0xFF}), true},
    {"Type80", FileSettings_80, 0x26, Bytes({0xC3, 0x50, 0, 0}), true},
    {"Type81", FileSettings_81, 0x30,
     Bytes({0, 10, 0xFF, 0xFF, 0xFC, 0x18, 0, 20, 0, 0, 0, 100, 'm', 'V', ' ', 0x32}), true},
    {"Type82", FileSettings_82, 0x30, Bytes({0, 10, 0, 0, 0, 1, 0, 20, 0, 0, 0, 2, 'b', 'a', 'r', 0x30}),
     true},
    {"Type90", FileSettings_90, 0x20, Bytes({2, 0, 0, 0, 5, 0, 0, 1, 0, 0x00, 0x0F, 0x42, 0x40}), true},
    {"Type93", FileSettings_93, 0x20, Bytes({0x00, 0x00, 0x03, 0xE8, 2, 'l', 'x', ' '}), true},
};

class Parsers : public ::testing::TestWithParam<ParserCase> {};

// Each parser sees the same block four ways: intact, with a wrong CRC, cut off before or inside
// it, and one byte short. The record is renewed before each call so that no result rests on values
// from an earlier one.
TEST_P(Parsers, GoodCrcBadCrcAndShortImage) {
    const ParserCase& c = GetParam();
    const std::string good = ImageWithBlock(c.Offset, c.Data);
    const size_t blockLength = c.Data.size() + 2;
    LoggerRecord record = Fresh();
    EXPECT_EQ(c.Parse(record, good), c.Good);
    // Type 4.0 keeps loading without its block; the others refuse the file.
    const bool keepsLoading = c.Parse == FileSettings_40;
    record = Fresh();
    EXPECT_EQ(c.Parse(record, BadCrc(good, c.Offset, blockLength)), keepsLoading);
    // For type 4.0, with 3 data bytes and 2 CRC bytes, Offset + 3 cuts off the whole CRC and
    // Offset + blockLength - 1 cuts its last byte.
    for (size_t cut : {size_t{0}, c.Offset, c.Offset + 3, c.Offset + blockLength - 1}) {
        record = Fresh();
        EXPECT_EQ(c.Parse(record, good.substr(0, cut)), keepsLoading) << "image of " << cut << " bytes";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Parsers, ::testing::ValuesIn(kParsers), CaseName);

TEST(FileSettings40, SignAndMagnitudeOffsetAndDecimals) {
    LoggerRecord record = Fresh();
    // The top bit of 0x85 is the sign and the rest is 5; 0x80 adds 128/256, giving -5.5. Read as
    // two's complement, 0x85 would be -123. The second calibration value is the raw byte 0x80,
    // 128, and the third byte sets the decimals.
    ASSERT_TRUE(FileSettings_40(record, ImageWithBlock(0x26, Bytes({0x85, 0x80, 2}))));
    EXPECT_EQ(record.CalValues, (std::vector<double>{-5.5, 128}));
    EXPECT_EQ(record.Decimals, 2);
    EXPECT_EQ(record.NumberFormat, u"0.00"_s);

    record = Fresh();
    ASSERT_TRUE(FileSettings_40(record, ImageWithBlock(0x26, Bytes({0, 0, 0}))));
    EXPECT_EQ(record.NumberFormat, u"0"_s);

    record = Fresh();
    // The sevens show that the zeros are really written when the image ends before the block at
    // 0x26. The number format keeps the value it had.
    record.CalValues = {7, 7};
    ASSERT_TRUE(FileSettings_40(record, std::string(0x20, '\0')));
    EXPECT_EQ(record.CalValues, (std::vector<double>{0, 0}));
    EXPECT_EQ(record.NumberFormat, u"0.0"_s);
}

TEST(PropertyRead43, ReferenceWithAndWithoutMarker) {
    struct Case {
        std::vector<int> Bytes;
        double Reference;
    };
    // The reference is a signed big-endian number in tenths: 0xFF9C is -100, giving -10.0, and
    // 0xFF00 is -256, giving -25.6. It counts just when 0xF1 0x1F follows; with 0xF1 0x1E the same
    // bytes give 0. The 10 and 20 come from the parser, as the rest of the image is zero.
    for (const Case& c : {Case{{0xFF, 0x9C, 0xF1, 0x1F}, -10.0}, Case{{0xFF, 0x00, 0xF1, 0x1F}, -25.6},
                          Case{{0xFF, 0x00, 0xF1, 0x1E}, 0.0}}) {
        std::string image(0x30, '\0');
        for (size_t i = 0; i < 4; ++i)
            image[0x2C + i] = static_cast<char>(c.Bytes[i]);
        LoggerRecord record;
        ASSERT_TRUE(PropertyRead_43(record, image));
        EXPECT_EQ(record.CalValues, (std::vector<double>{10, 20, c.Reference}));
    }
    LoggerRecord record;
    EXPECT_FALSE(PropertyRead_43(record, ""));
    // The reference and its marker fill bytes 0x2C to 0x2F, so an image of 0x2F bytes lacks the
    // last marker byte.
    EXPECT_FALSE(PropertyRead_43(record, std::string(0x2F, '\0'))) << "ends inside the reference";
}

TEST(FileSettings50, TwoPointsGiveSlopeAndIntercept) {
    LoggerRecord record;
    // The points are 80 with 100 and 160 with 180. The result fits when the first number of each
    // pair counts in halves: slope (180 - 100) / (80 - 40) = 2, intercept 100 - 2 * 40 = 20.
    ASSERT_TRUE(FileSettings_50(record, ImageWithBlock(0x26, Bytes({0, 0, 80, 100, 160, 180, 0xFF}))));
    EXPECT_EQ(record.CalValues, (std::vector<double>{2.0, 20.0}));
    // Both points have 80 as their first number, so the slope would need a division by zero.
    EXPECT_FALSE(FileSettings_50(record, ImageWithBlock(0x26, Bytes({0, 0, 80, 100, 80, 180, 0xFF}))))
        << "two points above each other";
    // The CRC is right here; the last data byte, 0xFE instead of 0xFF, is what gets the block
    // refused.
    EXPECT_FALSE(FileSettings_50(record, ImageWithBlock(0x26, Bytes({0, 0, 80, 100, 160, 180, 0xFE}))));
}

TEST(FileSettings61, SignedOffsets) {
    LoggerRecord record;
    // Two signed 16-bit numbers, high byte first: 0xFFFE is -2 and 0x0010 is 16.
    ASSERT_TRUE(FileSettings_61(record, ImageWithBlock(0x26, Bytes({0xFF, 0xFE, 0x00, 0x10, 0xFF}))));
    EXPECT_EQ(record.CalValues, (std::vector<double>{-2, 16}));
}

TEST(FileSettings80, Reference) {
    LoggerRecord record;
    // 0xC350 is 50000, and divided by 10000 it gives 5.0.
    ASSERT_TRUE(FileSettings_80(record, ImageWithBlock(0x26, Bytes({0xC3, 0x50, 0, 0}))));
    EXPECT_EQ(record.CalValues, (std::vector<double>{5.0}));
    EXPECT_TRUE(FileSettings_80(record, std::string(0x40, '\0'))) << "zero bytes have a zero CRC";
    EXPECT_EQ(record.CalValues, (std::vector<double>{0.0}));
}

TEST(FileSettings81, ShortAndLongLayouts) {
    // The low digit of the last byte, 0x32, gives two decimals, and the 32-bit values are scaled
    // by them: 0xFFFFFC18 is -1000 and becomes -10.0, 0x03E8 is 1000 and becomes 10.0. The 16-bit
    // numbers 10 and 20 stay as they are. The space before "mV" is removed.
    const std::string head =
        Bytes({0, 10, 0xFF, 0xFF, 0xFC, 0x18, 0, 20, 0, 0, 0x03, 0xE8, ' ', 'm', 'V', 0x32});
    LoggerRecord record;
    ASSERT_TRUE(FileSettings_81(record, ImageWithBlock(0x30, head)));
    EXPECT_EQ(record.Decimals, 2);
    EXPECT_EQ(record.NumberFormat, u"0.00"_s);
    EXPECT_EQ(record.Unit, u"mV"_s);
    EXPECT_EQ(record.CalStep, 5);
    // The short layout has no fifth and sixth value, so they are 0.
    EXPECT_EQ(record.CalValues, (std::vector<double>{10, -10.0, 20, 10.0, 0, 0}));

    // Bytes 17-18 are data here, so only the 23-byte layout passes.
    const std::string long_ = head + Bytes({0x00, 0x00, 0x01, 0xF4, 1});
    ASSERT_TRUE(FileSettings_81(record, ImageWithBlock(0x30, long_)));
    EXPECT_EQ(record.CalValues, (std::vector<double>{10, -10.0, 20, 10.0, 5.0, 1}));
    EXPECT_FALSE(FileSettings_82(record, ImageWithBlock(0x30, long_))) << "8.2 has the short layout only";

    std::string uncalibrated = head;
    // With 0x12 in place of 0x32 the block is refused in spite of its correct CRC.
    uncalibrated.back() = 0x12;
    EXPECT_FALSE(FileSettings_81(record, ImageWithBlock(0x30, uncalibrated)));
    // A block of zeros has a matching zero CRC, as in the 8.0 test, but here the content is
    // refused all the same.
    EXPECT_FALSE(FileSettings_81(record, std::string(0x60, '\0')));
}

TEST(FileSettings90, StepFactorAndUnsignedFields) {
    // high goes into the top byte of each of the three 32-bit numbers, so one argument moves them
    // all past the signed range. The first byte must be 2: the same image with 1 is refused below.
    const auto image = [](int step, int high) {
        return ImageWithBlock(0x20,
                              Bytes({step, high, 0, 0, 5, high, 0, 1, 0, high, 0x0F, 0x42, 0x40}));
    };
    LoggerRecord record;
    ASSERT_TRUE(FileSettings_90(record, image(2, 0)));
    EXPECT_EQ(record.CalStep, 2);
    // 0x0F4240 is 1000000, and divided by a million it gives the factor 1.0.
    EXPECT_EQ(record.CalValues, (std::vector<double>{5, 256, 0, 0, 1.0}));
    // Past 2^31 the counts go on: a vehicle's logger gets there.
    ASSERT_TRUE(FileSettings_90(record, image(2, 0x80)));
    // 0x80000005 is 2147483648 + 5; read as signed it would be negative. The factor is (2147483648
    // + 1000000) / 1000000, a division that need not be exact, hence EXPECT_DOUBLE_EQ.
    EXPECT_EQ(record.CalValues[0], 2147483653.0);
    EXPECT_EQ(record.CalValues[1], 2147483904.0);
    EXPECT_DOUBLE_EQ(record.CalValues[4], 2148.483648);
    ASSERT_TRUE(FileSettings_90(record, image(2, 0xFF)));
    EXPECT_EQ(record.CalValues[0], 4278190085.0);
    EXPECT_FALSE(FileSettings_90(record, image(1, 0)));
    EXPECT_FALSE(FileSettings_90(record, std::string(0x40, '\0')));
}

TEST(FileSettings93, FactorDecimalsAndUnit) {
    LoggerRecord record;
    ASSERT_TRUE(
        FileSettings_93(record, ImageWithBlock(0x20, Bytes({0x00, 0x00, 0x03, 0xE8, 2, 'l', 'x', ' '}))));
    // 0x03E8 is 1000, and the two decimals divide it by 100. With 0 decimals, as in the next
    // block, the number is taken undivided.
    EXPECT_EQ(record.CalValues, (std::vector<double>{10.0}));
    EXPECT_EQ(record.NumberFormat, u"0.00"_s);
    EXPECT_EQ(record.Unit, u"lx"_s);

    ASSERT_TRUE(
        FileSettings_93(record, ImageWithBlock(0x20, Bytes({0x80, 0x00, 0x00, 0x00, 0, 'I', 'm', 'p'}))));
    EXPECT_EQ(record.CalValues, (std::vector<double>{2147483648.0})) << "the factor is unsigned";

    ASSERT_TRUE(FileSettings_93(record, std::string(0x40, '\0')));
    EXPECT_EQ(record.CalValues, (std::vector<double>{0.0}));
    EXPECT_EQ(record.Unit, QString(3, QChar(0))) << "only spaces are removed";

    EXPECT_FALSE(FileSettings_93(
        record, BadCrc(ImageWithBlock(0x20, Bytes({0, 0, 0, 1, 0, 'a', 'b', 'c'})), 0x20, 10)));
    // The parser returns false but has already filled the record, so after a refusal its fields
    // are not the old ones.
    EXPECT_EQ(record.CalValues, (std::vector<double>{1.0}));
    EXPECT_EQ(record.NumberFormat, u"0"_s);
}

} // namespace
} // namespace data_tests
