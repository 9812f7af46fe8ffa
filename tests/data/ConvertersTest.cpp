// The sample encodings of types 1.5, 3.0 and 4.0-4.2, the spike repair of the
// two-byte form, and the text form of older raw data files.
#include "ConvFixture.h"

#include "core/LocaleService.h"
#include "data/MvlSample.h"

namespace data_tests {
namespace {

using data_tests::PrintTo;

// A raw sample area with the values it must decode to. Calibration becomes the record's only
// calibration value.
struct ValueCase {
    const char* Name;
    const TypeSetup* Type;
    int Flags;
    std::string EndMarker;
    double Calibration;
    std::string Samples;
    std::vector<double> Values;
};

class SampleValues : public ConvTest, public ::testing::WithParamInterface<ValueCase> {};

// Values are compared after rounding to the decimals of the number format, so 0x15 0x10, which is
// 21.0625, is expected as 21.1.
TEST_P(SampleValues, DecodeAndRoundByTheNumberFormat) {
    const ValueCase& c = GetParam();
    Prepare(*c.Type, c.EndMarker, c.Calibration);
    ASSERT_TRUE(Convert(*c.Type, NewImage(*c.Type).Flags(c.Flags).Samples(c.Samples).Image()));
    EXPECT_EQ(Values(), c.Values);
}

// Neither character occurs in the samples of the cases that use it, so the whole area is data.
const std::string kNoMarker = Bytes({0xEE, 0xEF});

// Type 1.5 and one-byte type 4.0 count half degrees, with bytes above the marker negative: 0x9F is
// 159 / 2 = 79.5 and 0xA1 is (161 - 256) / 2 = -47.5. Type 3.0 subtracts one but stops at zero.
// Two-byte samples are whole degrees plus 256ths; a high byte up to 200 is positive, and from 201
// on 256 is taken off, so 0xC9 gives -55. Only this form adds the calibration offset: 21.5 - 0.3 =
// 21.2.
INSTANTIATE_TEST_SUITE_P(
    Cases, SampleValues,
    ::testing::Values(
        ValueCase{"Type15Marker80",
                  &Type15,
                  0,
                  Bytes({0x80, 0}),
                  0,
                  Bytes({0x32, 0x33, 0xFE, 0x00}),
                  {25.0, 25.5, -1.0, 0}},
        ValueCase{"Type15MarkerA0",
                  &Type15,
                  0,
                  Bytes({0xA0, 0}),
                  0,
                  Bytes({0x9F, 0xA1, 0xA0, 0x10}),
                  {79.5, -47.5}},
        ValueCase{
            "Type15IgnoresFlags", &Type15, 0x09, Bytes({0x80, 0}), 0, Bytes({0x32, 0x33}), {25.0, 25.5}},
        ValueCase{
            "Type30Counts", &Type30, 0, Bytes({0xFF, 0}), 0, Bytes({0x00, 0x01, 0x02, 0xFE}), {0, 0, 1, 253}},
        ValueCase{"Type40OneByte",
                  &Type40,
                  0,
                  Bytes({0xA0, 0}),
                  0,
                  Bytes({0x28, 0xF0, 0x9F, 0xA0, 0x28}),
                  {20.0, -8.0, 79.5}},
        ValueCase{"Type40OneByteNoCalibration", &Type40, 0, Bytes({0xA0, 0}), 5.0, Bytes({0x28}), {20.0}},
        ValueCase{"Type40TwoByte", &Type40, 1, kNoMarker, 0, Bytes({0x15, 0x80}), {21.5}},
        ValueCase{"Type40TwoByte200", &Type40, 1, kNoMarker, 0, Bytes({0xC8, 0x00}), {200.0}},
        ValueCase{"Type40TwoByteFrom201Negative", &Type40, 1, kNoMarker, 0, Bytes({0xC9, 0x00}), {-55.0}},
        ValueCase{"Type40TwoByteMinusHalf", &Type40, 1, kNoMarker, 0, Bytes({0xFF, 0x80}), {-0.5}},
        ValueCase{"Type40TwoByteRounded", &Type40, 1, kNoMarker, 0, Bytes({0x15, 0x10}), {21.1}},
        ValueCase{"Type40TwoByteCalibrated", &Type40, 1, kNoMarker, -0.3, Bytes({0x15, 0x80}), {21.2}}),
    CaseName);

TEST_F(ConvTest, TwoByteFormNeedsTheCalibrationOffset) {
    Prepare(Type40, kNoMarker);
    // Prepare always stores one calibration value, so it is removed afterwards. Without it the
    // two-byte form is refused rather than converted with an offset of zero.
    Record().CalValues.clear();
    EXPECT_FALSE(Convert(Type40, NewImage(Type40).Flags(1).Samples({0x15, 0x80}).Image()));
}

struct SpikeCase {
    const char* Name;
    std::string Samples;
    std::vector<double> Values;
};

class SpikeRepair : public ConvTest, public ::testing::WithParamInterface<SpikeCase> {};

// A lone sample one degree up with a zero low byte between two equal
// neighbours takes its predecessor's bytes.
TEST_P(SpikeRepair, OnlyBetweenEqualNeighboursAwayFromTheEnds) {
    const SpikeCase& c = GetParam();
    Prepare(Type40, kNoMarker);
    // Replaces the one-decimal format set by Prepare, since 20.97 and 21.0 would both show as 21.0
    // with one decimal. Decimals is left at 1, so the expected values also show that the format
    // decides the rounding.
    Record().NumberFormat = QStringLiteral("0.00");
    ASSERT_TRUE(Convert(Type40, NewImage(Type40).Flags(1).Samples(c.Samples).Image()));
    EXPECT_EQ(Values(), c.Values);
}

// In the first case 21.0 between samples of 20.5 becomes 20.5. A predecessor with low byte 0xF8 is
// exempt: 20.97 to 21.0 is a step of only 0.03. The spike also stays when it is the first sample
// or among the last two. Neighbours are compared by their bytes, not by rounded values: 14 80 and
// 14 81 both read 20.5, yet count as unequal.
INSTANTIATE_TEST_SUITE_P(Cases, SpikeRepair,
                         ::testing::Values(SpikeCase{"Repaired",
                                                     Bytes({0x14, 0x80, 0x15, 0x00, 0x14, 0x80, 0x14, 0x80}),
                                                     {20.5, 20.5, 20.5, 20.5}},
                                           SpikeCase{"PreviousLowF8Exempt",
                                                     Bytes({0x14, 0xF8, 0x15, 0x00, 0x14, 0xF8, 0x14, 0xF8}),
                                                     {20.97, 21.0, 20.97, 20.97}},
                                           SpikeCase{"NotInTheLastTwo",
                                                     Bytes({0x14, 0x80, 0x15, 0x00, 0x14, 0x80}),
                                                     {20.5, 21.0, 20.5}},
                                           SpikeCase{"NotTheFirst",
                                                     Bytes({0x15, 0x00, 0x14, 0x80, 0x14, 0x80, 0x14, 0x80}),
                                                     {21.0, 20.5, 20.5, 20.5}},
                                           SpikeCase{"TwoDegreesUpStays",
                                                     Bytes({0x14, 0x80, 0x16, 0x00, 0x14, 0x80, 0x14, 0x80}),
                                                     {20.5, 22.0, 20.5, 20.5}},
                                           SpikeCase{"LowByteNotZeroStays",
                                                     Bytes({0x14, 0x80, 0x15, 0x40, 0x14, 0x80, 0x14, 0x80}),
                                                     {20.5, 21.25, 20.5, 20.5}},
                                           SpikeCase{"UnequalNeighboursStay",
                                                     Bytes({0x14, 0x80, 0x15, 0x00, 0x14, 0x81, 0x14, 0x80}),
                                                     {20.5, 21.0, 20.5, 20.5}}),
                         CaseName);

struct MvlCase {
    const char* Name;
    const TypeSetup* Type;
    QLocale::Language Language;
    std::string Groups; // '_' stands for the regional decimal separator
    std::vector<double> Values;
};

class MvlText : public ConvTest, public ::testing::WithParamInterface<MvlCase> {};

TEST_P(MvlText, GroupsOfEightInTheRegionalFormat) {
    const MvlCase& c = GetParam();
    // Must be in force before DecimalSeparator is asked and stay so through the conversion,
    // because the converter reads the text with the same regional separator.
    const ScopedLocale locale{QLocale(c.Language)};
    std::string groups = c.Groups;
    std::replace(groups.begin(), groups.end(), '_', MvlSample::DecimalSeparator());
    // The marker's first character occurs in the text: no marker search here.
    Prepare(*c.Type, "0", 5.0);

    // Flag 1 would select two-byte samples for type 4.0, but with fromMvl set the width is 8 for
    // each type here. The calibration of 5.0 is not added either.
    ASSERT_TRUE(Convert(*c.Type, NewImage(*c.Type).Flags(1).Samples(groups).Image(), true));

    EXPECT_EQ(Values(), c.Values);
    EXPECT_EQ(Record().SampleWidth, 8);
}

// A group is eight characters, usually a sign, four digits, the separator and two digits. Rounding
// still follows the type's format: -3.25 gives -3.3, and 254.50 gives 255 for type 3.0, whose
// lower limit of zero does not apply to text. The seven characters of "+0020_2" are no whole group
// and are dropped without refusing the rest. "+1234567" shows that a group needs no separator.
INSTANTIATE_TEST_SUITE_P(
    Cases, MvlText,
    ::testing::Values(
        MvlCase{"Type15Comma", &Type15, QLocale::German, "+0021_50-0003_25+0000_04", {21.5, -3.3, 0.0}},
        MvlCase{"Type15Point", &Type15, QLocale::English, "+0021_50-0003_25+0000_04", {21.5, -3.3, 0.0}},
        MvlCase{"Type30NoLowerLimit", &Type30, QLocale::German, "-0003_00+0254_50", {-3.0, 255.0}},
        MvlCase{"Type40NoCalibration", &Type40, QLocale::German, "+0021_50+0020_25", {21.5, 20.3}},
        MvlCase{"Type40Point", &Type40, QLocale::English, "+0021_50+0020_25", {21.5, 20.3}},
        MvlCase{"TrailingPartDropped", &Type40, QLocale::English, "+0021_50+0020_2", {21.5}},
        MvlCase{"LargeValuesKeepTheirPlace",
                &Type15,
                QLocale::German,
                "+12345_7+1234567+0001_00",
                {12345.7, 1234567.0, 1.0}}),
    CaseName);

// German uses the comma, so a group written with a point does not count as a number.
TEST_F(ConvTest, MvlTextOfTheOtherSeparatorIsRefused) {
    const ScopedLocale locale{QLocale(QLocale::German)};
    Prepare(Type40, "0");
    EXPECT_FALSE(Convert(Type40, NewImage(Type40).Samples("+0021.50").Image(), true));
}

TEST_F(ConvTest, MvlTextThatIsNoNumberIsRefused) {
    const ScopedLocale locale{QLocale(QLocale::English)};
    // Each group has the full eight characters, so it cannot pass as a dropped trailing part.
    for (const std::string& group :
         {std::string("+0021.5x"), std::string("********"), std::string("        "), std::string("+00-1.50"),
          std::string("+0021..0")}) {
        Prepare(Type15, "0");
        // The valid group in front shows that one unreadable group refuses the whole image, not
        // just its own sample.
        EXPECT_FALSE(Convert(Type15, NewImage(Type15).Samples("+0001.00" + group).Image(), true)) << group;
    }
}

} // namespace
} // namespace data_tests
