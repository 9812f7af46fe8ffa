// The type byte and the 20-byte header of measurement files.
#include "ConvFixture.h"

#include "data/MeasurementFile.h"

namespace data_tests {
namespace {

using namespace MeasurementFile;
using namespace Qt::StringLiterals;

// Code holds nothing where one of the byte's two hex digits is above 9.
struct TypeByteCase {
    const char* Name;
    int Byte;
    std::optional<float> Code;
};

class TypeBytes : public ::testing::TestWithParam<TypeByteCase> {};

TEST_P(TypeBytes, HexDigitsAreTheDecimalDigitsOfTheCode) {
    const TypeByteCase& c = GetParam();
    // The floats are compared exactly, so decoding must give the very float the literal stands
    // for: 0x42 has to yield 4.2f, not a neighbour reached by inexact arithmetic.
    EXPECT_EQ(TypeCodeOf(static_cast<uint8_t>(c.Byte)), c.Code);
    if (c.Code) {
        EXPECT_EQ(TypeByteOf(*c.Code), c.Byte);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TypeBytes,
    ::testing::Values(TypeByteCase{"Type15", 0x15, 1.5f}, TypeByteCase{"Type42", 0x42, 4.2f},
                      TypeByteCase{"Type93", 0x93, 9.3f}, TypeByteCase{"Type31", 0x31, 3.1f},
                      TypeByteCase{"Type70", 0x70, 7.0f}, TypeByteCase{"Zero", 0x00, 0.0f},
                      TypeByteCase{"LetterLow", 0x4A, std::nullopt},
                      TypeByteCase{"LetterHigh", 0xA1, std::nullopt}),
    CaseName);

// 24.0 would need three digits, and a negative code has no digits to write.
TEST(TypeBytes, CodesWithoutTwoDigitsHaveNoByte) {
    EXPECT_EQ(TypeByteOf(24.0f), std::nullopt);
    EXPECT_EQ(TypeByteOf(-1.0f), std::nullopt);
}

// Three bytes of ID, the type byte and two marker bytes come first, then two times of seven bytes:
// hour, minute, second, day, month and the year with its high byte first. 0x07D9 is 2009 and
// 0x07EA is 2026.
TEST(Mv2Header, GoldenBytes) {
    const auto header = EncodeMv2Header(u"0A12F3"_s, 4.1f, Bytes({0x80, 0x00}), At(2009, 12, 31, 13, 5, 9),
                                        At(2026, 2, 3, 7, 5, 9));
    ASSERT_TRUE(header);
    EXPECT_EQ(*header, Bytes({0x0A, 0x12, 0xF3, 0x41, 0x80, 0x00, 0x0D, 0x05, 0x09, 0x1F,
                              0x0C, 0x07, 0xD9, 0x07, 0x05, 0x09, 0x03, 0x02, 0x07, 0xEA}));
}

TEST(Mv2Header, RoundTrip) {
    const OleDate first = At(2024, 3, 15, 10, 30, 0);
    const OleDate last = At(2024, 4, 1, 23, 59, 59);
    const auto header = EncodeMv2Header(u"A1B2C3"_s, 9.3f, "XYZ", first, last);
    ASSERT_TRUE(header);
    ASSERT_EQ(header->size(), Mv2HeaderLength);
    // Bytes behind the header must not disturb the reading. Of the three marker characters two
    // have room, so XY comes back.
    const std::optional<Mv2Header> read = DecodeMv2Header(*header + "image");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->LoggerID, u"A1B2C3"_s);
    EXPECT_EQ(read->TypeCode, 9.3f);
    EXPECT_EQ(read->EndMarker, "XY");
    EXPECT_EQ(read->First, first);
    EXPECT_EQ(read->Last, last);
}

TEST(Mv2Header, OfARecordCarriesItsFirstAndLastSampleTimes) {
    LoggerRecord record;
    record.LoggerID = u"0A12F3"_s;
    record.LoggerVersion = 9.0f;
    record.EndMarker = std::string(16, 'A');
    // Without a sample there is no first or last time to write, so no header results.
    EXPECT_FALSE(Mv2HeaderOf(record)) << "no sample";
    record.Series.Times = {At(2024, 1, 2, 3, 4, 5), At(2024, 1, 2, 3, 5, 5), At(2024, 1, 2, 3, 6, 5)};
    // Three times but a count of 2: the last time must be the one at index 1, picked by
    // SampleCount and not by the length of the series.
    record.SampleCount = 2;
    const auto read = DecodeMv2Header(Mv2HeaderOf(record).value());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->TypeCode, 9.0f);
    EXPECT_EQ(read->EndMarker, "AA");
    EXPECT_EQ(read->First, record.Series.Times[0]);
    EXPECT_EQ(read->Last, record.Series.Times[1]);
}

TEST(Mv2Header, ShortMarkerIsPaddedSoTheLayoutHolds) {
    const auto header =
        EncodeMv2Header(u"000001"_s, 1.5f, "", At(2024, 1, 1, 0, 0, 0), At(2024, 1, 1, 0, 0, 0));
    ASSERT_TRUE(header);
    // Bytes 4 and 5 hold the marker. Without the padding the times would move forward and the
    // header would fall short of its 20 bytes.
    EXPECT_EQ(header->substr(4, 2), std::string(2, '\0'));
    EXPECT_EQ(header->size(), Mv2HeaderLength);
}

TEST(Mv2Header, RefusesWhatItCannotWrite) {
    const OleDate t = At(2024, 1, 1, 0, 0, 0);
    // Refused in turn: an ID of four digits instead of six, an ID with G, which is no hex digit,
    // and a type code that has no type byte.
    EXPECT_FALSE(EncodeMv2Header(u"A1B2"_s, 4.1f, "AB", t, t));
    EXPECT_FALSE(EncodeMv2Header(u"A1B2CG"_s, 4.1f, "AB", t, t));
    EXPECT_FALSE(EncodeMv2Header(u"A1B2C3"_s, 24.0f, "AB", t, t));
}

TEST(Mv2Header, ZeroTimesAreMissingNotDates) {
    // Six bytes in front of the times make a complete header, which decodes although its times are
    // missing; one byte less is refused.
    const std::string zero = Bytes({1, 2, 3, 0x41, 'A', 'B'}) + std::string(TimesLength, '\0');
    const auto read = DecodeMv2Header(zero);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->First);
    EXPECT_TRUE(TimesMissing(ReadHeader(Kind::Mv2, zero)));
    EXPECT_FALSE(DecodeMv2Header(zero.substr(0, 19)));
    std::string badTime = zero;
    // Once the time bytes are not all zero they have to form a real time, so the header is refused
    // instead of its time being taken as missing.
    badTime[6] = 25; // hour 25
    badTime[9] = 1;
    EXPECT_FALSE(DecodeMv2Header(badTime));
}

TEST(Mv2Header, RefusesTheYearsTheDateRoutineRefuses) {
    const OleDate t = At(2024, 1, 1, 0, 0, 0);
    const std::string good = EncodeMv2Header(u"A1B2C3"_s, 4.1f, "AB", t, t).value();
    // The years are 10000, 32768 and 65535, each beyond four digits.
    for (const auto& [high, low] : {std::pair{0x27, 0x10}, std::pair{0x80, 0x00}, std::pair{0xFF, 0xFF}}) {
        SCOPED_TRACE(high * 256 + low);
        std::string bad = good;
        bad[18] = static_cast<char>(high); // the last time's year
        bad[19] = static_cast<char>(low);
        EXPECT_FALSE(DecodeMv2Header(bad));
    }
    // The unchanged header decodes, so the refusals above come from the two year bytes.
    EXPECT_TRUE(DecodeMv2Header(good));
}

TEST(MeasurementFileKind, LastThreeCharactersInAnyCase) {
    EXPECT_EQ(KindOf(u"/data/x.MV2"_s), Kind::Mv2);
    // No dot is needed, as the last three characters alone decide.
    EXPECT_EQ(KindOf(u"/data/xmv2"_s), Kind::Mv2);
    EXPECT_EQ(KindOf(u"/data/x.mvl"_s), Kind::Mvl);
    EXPECT_EQ(KindOf(u"/data/x.txt"_s), Kind::Other);
}

TEST(MeasurementFileHeader, FieldsOfAShortHeaderAreShort) {
    // Four bytes cover the ID and the type byte; the fields behind them come back empty.
    const HeaderFields mv2 = ReadHeader(Kind::Mv2, Bytes({1, 2, 3, 0x41}));
    EXPECT_EQ(mv2.Id, Bytes({1, 2, 3}));
    EXPECT_EQ(mv2.TypeByte, Bytes({0x41}));
    EXPECT_TRUE(mv2.EndMarker.empty());
    EXPECT_TRUE(mv2.Flags.empty());
    // In this kind the ID stands at bytes 48 to 50 and the type byte at 52, so 53 bytes are the
    // fewest that hold both.
    std::string mvl(53, '\0');
    mvl.replace(48, 3, Bytes({0xAB, 0xCD, 0xEF}));
    mvl[52] = 0x15;
    const HeaderFields raw = ReadHeader(Kind::Mvl, mvl);
    EXPECT_EQ(raw.Id, Bytes({0xAB, 0xCD, 0xEF}));
    EXPECT_EQ(raw.TypeByte, Bytes({0x15}));
}

} // namespace
} // namespace data_tests
