// The converters of types 4.3 (thermocouple), 5.0 (humidity), 5.1 (humidity
// and temperature) and 6.1 (acceleration on two axes): their encodings, the
// channel layouts, the calibration read-outs and the frame's edges per type.
#include "ConvFixture.h"

#include "core/LocaleService.h"
#include "core/SeriesValues.h"
#include "data/MvlSample.h"

namespace data_tests {
namespace {

using data_tests::PrintTo;

// Two bytes that the samples below leave out, except in cases that test how the data end.
const std::string kNoMarker = Bytes({0xEE, 0xEF});

// CalValues follow the type: for 4.3 the third is added to the reading, for 5.0 they are slope and
// offset, for 6.1 the offsets of the X and Y axis.
struct ValueCase {
    const char* Name;
    const TypeSetup* Type;
    int32_t ChannelSet;
    std::vector<double> CalValues;
    std::string Samples;
    std::vector<double> Values; // channel 0 first where two are held
    std::string EndMarker = kNoMarker;
    const char* NumberFormat = nullptr; // the type's own when none
};

class TypeSampleValues : public ConvTest, public ::testing::WithParamInterface<ValueCase> {};

// The record's calibration, channel set and format are set before the conversion, because the
// values expected depend on them.
TEST_P(TypeSampleValues, DecodeLimitAndRoundByTheTypesRules) {
    const ValueCase& c = GetParam();
    Prepare(*c.Type, c.EndMarker);
    Record().CalValues = c.CalValues;
    Record().ChannelSet = c.ChannelSet;
    if (c.NumberFormat)
        Record().NumberFormat = QString::fromLatin1(c.NumberFormat);
    ASSERT_TRUE(Convert(*c.Type, NewImage(*c.Type).Samples(c.Samples).Image()));
    EXPECT_EQ(Values(), c.Values);
}

// The third value is the reference; 0 leaves the readings unshifted.
const std::vector<double> kReference0{10, 20, 0};

// The expected values fit a big-endian word divided by 32, plus the reference, held within 0 to
// 1020 and rounded to half degrees. 0x0298 is 664, so 20.75, which gives 21.0. With a reference of
// -2.5, 0x7FF8 gives 1023.75 - 2.5 = 1021.25 and is held at 1020, while 0x0040 gives 2 - 2.5 and
// is held at 0. The marker is found at any byte offset but needs both characters: the sample it
// cuts into is dropped, while 0x02EE alone is a reading of 23.5.
INSTANTIATE_TEST_SUITE_P(
    Type43, TypeSampleValues,
    ::testing::Values(
        ValueCase{"HalfDegreeSteps",
                  &Type43,
                  0,
                  kReference0,
                  Bytes({0x02, 0x80, 0x02, 0x84, 0x02, 0x8C, 0x02, 0x94, 0x02, 0x98}),
                  {20.0, 20.0, 20.5, 20.5, 21.0}},
        ValueCase{"Reference", &Type43, 0, {10, 20, 1.5}, Bytes({0x02, 0x80}), {21.5}},
        ValueCase{"Limits",
                  &Type43,
                  0,
                  {10, 20, -2.5},
                  Bytes({0x7F, 0xF8, 0x00, 0x40, 0x00, 0x50}),
                  {1020.0, 0.0, 0.0}},
        // Words from 0x8000 up are unsigned: far above the range, held at its top.
        ValueCase{"WordsFrom8000AreUnsigned",
                  &Type43,
                  0,
                  kReference0,
                  Bytes({0x80, 0x00, 0xFF, 0xF8}),
                  {1020, 1020}},
        ValueCase{
            "NumberFormatNotUsed", &Type43, 0, kReference0, Bytes({0x02, 0x8C}), {20.5}, kNoMarker, "0"},
        ValueCase{"MarkerStraddlesTwoSamples",
                  &Type43,
                  0,
                  kReference0,
                  Bytes({0x02, 0x80, 0x01, 0xEE, 0xEF, 0x00}),
                  {20.0}},
        ValueCase{"FirstMarkerCharacterAloneDoesNotEnd",
                  &Type43,
                  0,
                  kReference0,
                  Bytes({0x02, 0xEE, 0x02, 0x80}),
                  {23.5, 20.0}}),
    CaseName);

// The expected values fit the byte less 11, less the offset, divided by the slope and held within
// 0 to 100. With slope 2 and offset 20, 92 gives 61 / 2 = 30.5, so 31. With slope -2 the division
// is left out but the offset still counts: 100 gives 69. One byte equal to the marker's first
// character is enough to end the data here, although 61 follows instead of the second.
INSTANTIATE_TEST_SUITE_P(
    Type50, TypeSampleValues,
    ::testing::Values(
        ValueCase{"Uncalibrated", &Type50, 0, {0, 0}, Bytes({11, 60, 5, 200}), {0, 49, 0, 100}},
        ValueCase{"Calibrated", &Type50, 0, {2, 20}, Bytes({131, 92, 20}), {50, 31, 0}},
        ValueCase{
            "SlopeNotAboveZeroIsNotDivided", &Type50, 0, {-2, 20}, Bytes({131, 141, 100}), {100, 100, 69}},
        ValueCase{"MarkersFirstCharacterEnds", &Type50, 0, {0, 0}, Bytes({60, 0xEE, 61}), {49}}),
    CaseName);

// Both readings fall as the byte rises. The temperatures fit 80 - 100 * byte / 255: 0x80 gives
// 29.8 and 0xC8 gives 1.6. In set 3 humidity and temperature bytes alternate, so a single byte
// left at the end is no sample.
INSTANTIATE_TEST_SUITE_P(
    Type51, TypeSampleValues,
    ::testing::Values(
        ValueCase{"Humidity", &Type51, 1, {}, Bytes({0x80, 0xFF, 0x00}), {61, 1, 100}},
        ValueCase{"Temperature", &Type51, 2, {}, Bytes({0x80, 0xFF, 0x00}), {29.8, -20.0, 80.0}},
        ValueCase{"BothChannels", &Type51, 3, {}, Bytes({0x80, 0xC8, 0xFF, 0x00}), {61, 1.6, 1, 80.0}},
        ValueCase{"FixedFormatsWhateverTheRecordSays",
                  &Type51,
                  3,
                  {},
                  Bytes({0x80, 0x80}),
                  {61, 29.8},
                  kNoMarker,
                  "0.00"},
        ValueCase{"OddByteOfBothChannelsDropped", &Type51, 3, {}, Bytes({0x80, 0xC8, 0x80}), {61, 1.6}},
        // Counted and timed in two-byte steps; held as one channel of zeros.
        ValueCase{"NoChannel", &Type51, 0, {}, Bytes({0x80, 0xC8, 0x80, 0xC8, 0x80}), {0, 0}}),
    CaseName);

// A sample holds pulse counts and a period as big-endian words. The expected values fit (count /
// period - 0.5) / 0.04, held within -10 to 10: 540 / 1000 gives 1.0, 500 / 1000 gives 0, and 1000
// / 1000 would give 12.5 and is held at 10. An offset is added to its own axis's count, so -40
// turns 540 into 500 and the result into 0. With both axes the order is X, period, Y; with Y alone
// the period comes first.
INSTANTIATE_TEST_SUITE_P(
    Type61, TypeSampleValues,
    ::testing::Values(
        ValueCase{"XAxis",
                  &Type61,
                  1,
                  {0, 0},
                  Bytes({0x02, 0x1C, 0x03, 0xE8, 0x01, 0xF4, 0x03, 0xE8, 0x03, 0xE8, 0x03, 0xE8, 0x00, 0x00,
                         0x03, 0xE8}),
                  {1.0, 0.0, 10.0, -10.0}},
        ValueCase{"XOffset", &Type61, 1, {-40, 0}, Bytes({0x02, 0x1C, 0x03, 0xE8}), {0.0}},
        ValueCase{"YOnlyTakesThePeriodFirst", &Type61, 2, {0, 0}, Bytes({0x03, 0xE8, 0x02, 0x1C}), {1.0}},
        ValueCase{"BothAxes", &Type61, 3, {0, 0}, Bytes({0x02, 0x1C, 0x03, 0xE8, 0x01, 0xF4}), {1.0, 0.0}},
        ValueCase{"BothAxesOwnOffsets",
                  &Type61,
                  3,
                  {-40, 40},
                  Bytes({0x02, 0x1C, 0x03, 0xE8, 0x01, 0xF4}),
                  {0.0, 1.0}},
        ValueCase{"NoAxis", &Type61, 0, {0, 0}, Bytes({0x02, 0x1C, 0x03, 0xE8, 0x01, 0xF4, 0x00}), {0.0}},
        // A count byte equal to the marker's first character ends the data.
        ValueCase{"CountByteFFEndsAtAnFFMarker",
                  &Type61,
                  1,
                  {0, 0},
                  Bytes({0x02, 0x1C, 0x03, 0xE8, 0x03, 0xFF, 0x03, 0xE8}),
                  {1.0},
                  Bytes({0xFF, 0xFF})}),
    CaseName);

// The three samples give humidity 61, 1, 100 and temperature 1.6, 80, -20. Each line has two
// points, at the first and the last time, and each point repeats the pair of extremes. SampleCount
// counts two-byte samples, not the six values.
TEST_F(ConvTest, Type51LinesPerChannel) {
    Prepare(Type51, kNoMarker);
    Record().ChannelSet = 3;
    ASSERT_TRUE(Convert(Type51, NewImage(Type51).Samples({0x80, 0xC8, 0xFF, 0x00, 0x00, 0xFF}).Image()));
    const LoggerRecord& r = Record();
    EXPECT_EQ(r.Series.Values, (std::vector<double>{61, 1.6, 1, 80, 100, -20}));
    EXPECT_EQ(r.SeriesX.Values, (std::vector<double>{1, -20, 1, -20}));   // minimum, channel 0 first
    EXPECT_EQ(r.SeriesY.Values, (std::vector<double>{100, 80, 100, 80})); // maximum
    EXPECT_EQ(r.SeriesX.Times, (std::vector<OleDate>{r.Series.Times.front(), r.Series.Times.back()}));
    EXPECT_EQ(r.SampleWidth, 2);
    EXPECT_EQ(r.SampleCount, 3);
}

TEST_F(ConvTest, Type43NeedsTheReference) {
    Prepare(Type43, kNoMarker);
    // Leaves out the third value, the reference that is added to each reading.
    Record().CalValues = {10, 20};
    EXPECT_FALSE(Convert(Type43, NewImage(Type43).Samples({0x02, 0x80}).Image()));
}

TEST_F(ConvTest, Type61PeriodOfZeroRefusesAScaledSample) {
    Prepare(Type61, kNoMarker);
    Record().CalValues = {0, 0};
    // The period is bytes 2 and 3 in both layouts, so one image serves the single axis and the
    // pair. Scaling divides by it, and the sample is refused instead.
    for (const int32_t channels : {1, 3}) {
        Record().ChannelSet = channels;
        EXPECT_FALSE(Convert(Type61, NewImage(Type61).Samples({0x02, 0x1C, 0x00, 0x00, 0x01, 0xF4}).Image()))
            << channels;
    }
}

TEST_F(ConvTest, Type50TextsOfAnOlderFile) {
    Prepare(Type50, "00"); // the marker's character inside the texts does not end the data
    const char separator = MvlSample::DecimalSeparator();
    std::string image = NewImage(Type50).Image();
    // The texts start at index 48 and take eight bytes each. They hold finished values: 45 stays
    // 45 with no 11 taken off, while 101.5 and -3 are still held within 0 to 100.
    image.resize(48, '\0');
    for (const float value : {45.0f, 101.5f, -3.0f})
        image += MvlSample::Text(value, separator);
    ASSERT_TRUE(Convert(Type50, image, true));
    EXPECT_EQ(Values(), (std::vector<double>{45, 100, 0}));
    EXPECT_EQ(Record().SampleWidth, 8);
}

// The read-outs of a calibration want the sensors' raw readings.
class CalibrationRead : public ConvTest {
protected:
    // The last argument asks for the calibration read-out. The emptied calibration values show
    // that the raw readings do without them.
    bool Convert50(const std::string& samples) {
        Prepare(Type50, kNoMarker);
        Record().CalValues.clear(); // a calibration read-out needs none
        return conv_.Conv_50(Index(), NewImage(Type50).Samples(samples).Image(), false, true);
    }
    bool Convert61(int32_t channelSet, const std::string& image) {
        Prepare(Type61, kNoMarker);
        Record().CalValues = {0, 0};
        Record().ChannelSet = channelSet;
        bool calibrationRead = true;
        return conv_.Conv_61(Index(), image, false, calibrationRead);
    }
};

// The four is a byte of value 4, not a number of bytes: everything up to and including it is
// dropped, so 70 and 71 remain and give 59 and 60, the byte less 11. Without such a byte all are
// kept, and 5 and 3 give -6 and -8, as raw readings are not held at 0. If nothing follows the 4,
// the conversion succeeds with no data.
TEST_F(CalibrationRead, Type50RawReadingsAfterTheFirstFour) {
    ASSERT_TRUE(Convert50(Bytes({60, 61, 4, 70, 71})));
    EXPECT_EQ(Values(), (std::vector<double>{59, 60}));
    EXPECT_EQ(Record().Series.Times.front(), At(LoggerTime{})); // the dropped bytes take no time step
    EXPECT_EQ(Record().Series.Times.back(), At(2024, 3, 15, 10, 31, 0));
    ASSERT_TRUE(Convert50(Bytes({5, 3})));
    EXPECT_EQ(Values(), (std::vector<double>{-6, -8}));
    EXPECT_EQ(Record().SeriesX.Values, (std::vector<double>{-8, -8}));
    ASSERT_TRUE(Convert50(Bytes({60, 61})));
    EXPECT_EQ(Values(), (std::vector<double>{49, 50}));
    // Kept to show that the no-data state comes from the next conversion and was not left by an
    // earlier one.
    const auto before = Record().State;
    ASSERT_TRUE(Convert50(Bytes({60, 4})));
    EXPECT_EQ(Record().State, LoggerState::StateNoData);
    EXPECT_NE(before, LoggerState::StateNoData);
}

TEST_F(CalibrationRead, Type61RawCountsAndThePeriodStampedFromADayAgo) {
    // The start is taken from the clock, so the test fixes it: one day before 3 June 14:20:05.
    clock_.SetNow(QDateTime(QDate(2024, 6, 3), QTime(14, 20, 5)));
    // Start bytes that are no date, and the switched-off mark: neither is read.
    const std::string image =
        NewImage(Type61)
            .Byte(0, 0x1A)
            .SwitchedOff()
            .Samples({0x02, 0x1C, 0x03, 0xE8, 0x01, 0xF4, 0x00, 0x10, 0x00, 0x00, 0x00, 0x20})
            .Image();
    ASSERT_TRUE(Convert61(3, image));
    const LoggerRecord& r = Record();
    using SeriesValues::RawCalibrationChannels;
    // Raw counts are stored with the period moved to the end: X 540, Y 500, period 1000, then 16,
    // 32 and 0. Nothing is divided here, which is why a period of 0 is accepted.
    EXPECT_EQ(r.Series.Values, (std::vector<double>{540, 500, 1000, 16, 32, 0})); // a period of 0 passes
    EXPECT_EQ(r.Series.Times.front(), At(2024, 6, 2, 14, 20, 5));
    EXPECT_EQ(r.Series.Times.back(), At(2024, 6, 2, 14, 21, 5));
    // With two samples the lowest and highest of a channel are simply the smaller and larger of
    // its two values, and both end points of each line must carry them.
    for (int32_t c = 0; c < 3; ++c) {
        const double low = std::min(r.Series.Values[c], r.Series.Values[3 + c]);
        const double high = std::max(r.Series.Values[c], r.Series.Values[3 + c]);
        for (size_t point : {0u, 1u}) {
            EXPECT_EQ(SeriesValues::Value(r.SeriesX, RawCalibrationChannels, point, c), low) << c;
            EXPECT_EQ(SeriesValues::Value(r.SeriesY, RawCalibrationChannels, point, c), high) << c;
        }
    }
    EXPECT_NE(r.State, LoggerState::StateSwitchedOff);
}

// The raw form belongs to the read-out of both axes. With one axis 540 / 1000 is still scaled to
// 1.0, even though a calibration read is asked for.
TEST_F(CalibrationRead, Type61OneAxisStaysInG) {
    ASSERT_TRUE(Convert61(1, NewImage(Type61).Samples({0x02, 0x1C, 0x03, 0xE8}).Image()));
    EXPECT_EQ(Values(), std::vector<double>{1.0});
}

// The frame's edges, for each of the four types.
struct FrameCase {
    const char* Name;
    const TypeSetup* Type;
    int32_t ChannelSet;
    int SampleWidth;
};

class TypeFrameEdges : public ConvTest, public ::testing::WithParamInterface<FrameCase> {
protected:
    void SetUp() override {
        ConvTest::SetUp();
        Prepare(*GetParam().Type, kNoMarker);
        // Three zeros serve all the types: 4.3 needs the third as its reference, and zeros shift
        // no reading.
        Record().CalValues = {0, 0, 0};
        Record().ChannelSet = GetParam().ChannelSet;
    }
    // 0x40 is neither marker character, and for type 6.1 it makes the period 0x4040, not 0, so the
    // sample can be scaled.
    std::string Sample() const { return std::string(static_cast<size_t>(GetParam().SampleWidth), '\x40'); }
};

TEST_P(TypeFrameEdges, LayoutBIgnoresTheDelay) {
    // Half a minute before midnight: adding the delay of an hour would move the start to the next
    // day.
    const LoggerTime b{2, 7, 24, 23, 59, 30};
    const std::string image =
        NewImage(*GetParam().Type).StartB(b).Delay(3600).Flags(0x08).Samples(Sample()).Image();
    ASSERT_TRUE(Convert(*GetParam().Type, image));
    EXPECT_EQ(Record().Series.Times.front(), At(b));
}

TEST_P(TypeFrameEdges, LayoutAAddsTheDelay) {
    ASSERT_TRUE(Convert(*GetParam().Type, NewImage(*GetParam().Type).Delay(3600).Samples(Sample()).Image()));
    // The default start of 10:30:00 plus 3600 s.
    EXPECT_EQ(Record().Series.Times.front(), At(2024, 3, 15, 11, 30, 0));
}

TEST_P(TypeFrameEdges, SwitchedOffWritesOnlyTheState) {
    ASSERT_TRUE(
        Convert(*GetParam().Type, NewImage(*GetParam().Type).SwitchedOff().Samples(Sample()).Image()));
    EXPECT_EQ(Record().State, LoggerState::StateSwitchedOff);
    EXPECT_TRUE(Record().Series.Times.empty());
}

// A header short by one byte and a header with no sample byte behind it are both refused. Part of
// a sample is accepted but reported as no data, and one whole sample is the least that yields a
// value.
TEST_P(TypeFrameEdges, ShortestImages) {
    const TypeSetup& type = *GetParam().Type;
    const std::string header = NewImage(type).Image();
    EXPECT_FALSE(Convert(type, header.substr(0, header.size() - 1)));
    EXPECT_FALSE(Convert(type, header));
    // A one-byte sample cannot be cut short, so those types skip this step.
    if (GetParam().SampleWidth > 1) {
        ASSERT_TRUE(Convert(type, header + Sample().substr(1)));
        EXPECT_EQ(Record().State, LoggerState::StateNoData);
        EXPECT_EQ(Record().SampleWidth, GetParam().SampleWidth);
    }
    // The cut sample left the state at no data. It is set back so that the next check shows that a
    // good conversion leaves the state alone.
    Record().State = LoggerState::StateFile;
    ASSERT_TRUE(Convert(type, header + Sample()));
    EXPECT_EQ(Record().State, LoggerState::StateFile);
    EXPECT_EQ(Record().SampleCount, 1);
}

// Type 6.1 takes two words for one axis, the count and the period, and three for both axes, which
// share the period.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypeFrameEdges,
    ::testing::Values(FrameCase{"Type43", &Type43, 0, 2}, FrameCase{"Type50", &Type50, 0, 1},
                      FrameCase{"Type51Humidity", &Type51, 1, 1}, FrameCase{"Type51Both", &Type51, 3, 2},
                      FrameCase{"Type61X", &Type61, 1, 4}, FrameCase{"Type61Both", &Type61, 3, 6}),
    CaseName);

} // namespace
} // namespace data_tests
