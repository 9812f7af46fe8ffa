// The converters of the voltage and sensor-input loggers at a fixed interval:
// type 8.0 (a voltage under a reference) and 8.1 and 8.3 (two-point scaling,
// 8.3 with its rest and activity channel).
#include "ConvFixture.h"

#include "core/SeriesValues.h"

namespace data_tests {
namespace {

using data_tests::PrintTo;

// Runs hand-built logger images through Convert and compares the record it fills with fixed
// expectations. The parameterised cases check the scaling alone; the SensorInputs tests add sample
// times, the two-point SeriesX and SeriesY lines, the end of the data and refusals. Each test
// calls Prepare, then puts the calibration into Record(), then converts, and reads the outcome
// from that same record.
const std::string kMarker = Bytes({0xEE, 0xEF});

// Sample words go in high byte first, so 0x0FFF becomes 0F FF; bits above the lowest 16 are
// dropped.
std::string Words(std::initializer_list<int> words) {
    std::string bytes;
    for (int w : words)
        bytes += Bytes({w >> 8 & 0xFF, w & 0xFF});
    return bytes;
}

struct ScaleCase {
    const char* Name;
    const TypeSetup* Type;
    std::vector<double> CalValues;
    std::string Samples;
    std::vector<double> Values;
};

class Scaling : public ConvTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(Scaling, GivesTheTypesValues) {
    const ScaleCase& c = GetParam();
    Prepare(*c.Type, kMarker);
    Record().CalValues = c.CalValues;
    // Type 8.3 keeps two values for each point, so Value needs this channel set to pick channel 0,
    // the measured input, in the loop below.
    Record().ChannelSet = c.Type == &Type83 ? SeriesValues::BothChannels : 0;
    ASSERT_TRUE(Convert(*c.Type, NewImage(*c.Type).Samples(c.Samples).Image()));
    std::vector<double> values;
    for (int32_t k = 0; k < Record().SampleCount; ++k)
        values.push_back(
            SeriesValues::Value(Record().Series, Record().ChannelSet, static_cast<size_t>(k), 0));
    EXPECT_EQ(values, c.Values);
}

// For types 8.1 and 8.3 CalValues hold raw, value, raw, value, offset and sign. With {0, 0, 1, 1,
// 2, 1} the word 10 scales to 10, the offset makes it 12 and the sign -12. With 4095 scaled to 10,
// the word 0x0800 (2048) comes to 5.0012 and is expected as 5.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Scaling,
    ::testing::Values(
        ScaleCase{"Type80Reference2_5",
                  &Type80,
                  {2.5},
                  Bytes({0x00, 0x01, 0x02, 0x80, 0xFF}),
                  {0, 0, 0.01, 1.25, 2.5}},
        ScaleCase{"Type80Reference2_4876", &Type80, {2.4876}, Bytes({0xFF, 0x65, 0x66}), {2.49, 0.98, 0.99}},
        // Whatever the reference, the input ends at 2.5 V.
        ScaleCase{
            "Type80Reference3", &Type80, {3.0}, Bytes({0xD3, 0xD4, 0xD5, 0xFF}), {2.48, 2.49, 2.5, 2.5}},
        ScaleCase{"Type80NoCalibration", &Type80, {0.0}, Bytes({0x02, 0xFF}), {0, 0}},
        ScaleCase{"Type81Slope", &Type81, {0, 0, 4095, 10, 0, 0}, Words({0x0FFF, 0x0800}), {10.0, 5.0}},
        // 2.5 rounds to the even 2 before the slope.
        ScaleCase{"Type81HalfToEven", &Type81, {0.5, 0, 1.5, 1, 0, 0}, Words({3}), {2.0}},
        // The sign turns the offset too.
        ScaleCase{"Type81OffsetAndSign", &Type81, {0, 0, 1, 1, 2, 1}, Words({10}), {-12.0}},
        ScaleCase{"Type83Slope", &Type83, {0, 0, 4095, 10, 0, 0}, Words({0x0FFF, 0x0800}), {10.0, 5.0}},
        ScaleCase{"Type83Fold", &Type83, {0, 0, 1, 1, 0, 0}, Words({32769, 32768}), {32509.0, 32768.0}}),
    CaseName);

class SensorInputs : public ConvTest {};

TEST_F(SensorInputs, Type80ExampleImage) {
    Prepare(Type80, kMarker);
    Record().CalValues = {2.5};
    // 0xEE closes the data, so three samples remain. At 2.5 V over 255 steps, 0x80 is 128 * 2.5 /
    // 255 = 1.2549, expected as 1.25.
    const std::string image = NewImage(Type80)
                                  .Bytes(6, {0x01, 0x01, 0x00, 0x01, 0x01, 0x3C})
                                  .Samples(Bytes({0x01, 0x80, 0xFF, 0xEE}))
                                  .Image();
    ASSERT_TRUE(Convert(Type80, image));
    const LoggerRecord& r = Record();
    EXPECT_EQ(r.Series.Values, (std::vector<double>{0.0, 1.25, 2.5}));
    EXPECT_EQ(r.Series.Times, (std::vector<OleDate>{At(2024, 3, 15, 10, 30, 0), At(2024, 3, 15, 10, 31, 0),
                                                    At(2024, 3, 15, 10, 32, 0)}));
    EXPECT_EQ(r.SampleInterval, OleDate::FromSeconds(60));
    // Both lines have just two points; here they lie level with the lowest and the highest sample
    // and, as SeriesY shows, run from the first sample's time to the last.
    EXPECT_EQ(r.SeriesX.Values, (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(r.SeriesY.Values, (std::vector<double>{2.5, 2.5}));
    EXPECT_EQ(r.SeriesY.Times,
              (std::vector<OleDate>{At(2024, 3, 15, 10, 30, 0), At(2024, 3, 15, 10, 32, 0)}));
    EXPECT_EQ(r.SampleCount, 3);
    // The marker's first character alone ends the data; no raw data file exists for the type.
    ASSERT_TRUE(Convert(Type80, NewImage(Type80).Samples(Bytes({0xEE, 0x80})).Image()));
    // An image without samples still converts with success and is told apart by its state, whereas
    // a refusal returns false.
    EXPECT_EQ(Record().State, LoggerState::StateNoData);
    EXPECT_FALSE(Convert(Type80, image, true));
}

// Ten samples at rest, one of 5, eight at rest again, with the activity limit
// 1 and the level 9: the step curve rises at the 5 and falls after five calm points.
TEST_F(SensorInputs, Type83ActivityGolden) {
    // The limit and the level reach the converter through global state, not the record, so they
    // must be set before Convert.
    modGlobal.Threshold.MiddleValue = 1;
    modGlobal.Threshold.MaxValue = 9;
    Prepare(Type83, kMarker);
    Record().CalValues = {0, 0, 1, 1, 0, 0};
    Record().ChannelSet = SeriesValues::BothChannels;
    const std::string samples = Words({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_TRUE(Convert(Type83, NewImage(Type83).Samples(samples).Image()));
    const LoggerRecord& r = Record();
    // 19 words give 21 points, because each of the two steps adds a second point at the same time:
    // points 10 and 11 at 10:40, points 15 and 16 at 10:44.
    ASSERT_EQ(r.SampleCount, 21);
    ASSERT_EQ(r.Series.Times.size(), 21u); // cut to the points, no room left over
    ASSERT_EQ(r.Series.Values.size(), 42u);
    const auto activity = [&](size_t k) { return SeriesValues::Value(r.Series, 3, k, 1); };
    const auto value = [&](size_t k) { return SeriesValues::Value(r.Series, 3, k, 0); };
    const OleDate fiveAt = At(2024, 3, 15, 10, 40, 0);
    EXPECT_EQ(r.Series.Times[10], fiveAt);
    EXPECT_EQ(r.Series.Times[11], fiveAt);
    EXPECT_EQ(activity(10), 0.0);
    EXPECT_EQ(activity(11), 9.0);
    EXPECT_EQ(value(11), 5.0);
    // Point 11 is the one checked point at the level; the second doubled time has activity 0 on
    // both of its points.
    for (size_t k = 12; k < 21; ++k)
        EXPECT_EQ(activity(k), 0.0) << k;
    EXPECT_EQ(r.Series.Times[15], r.Series.Times[16]);
    EXPECT_EQ(r.Series.Times[20], At(2024, 3, 15, 10, 48, 0));
    EXPECT_EQ(SeriesValues::Value(r.SeriesY, 3, 0, 1), 9.0);
    EXPECT_EQ(SeriesValues::Value(r.SeriesY, 3, 1, 0), 5.0);
    EXPECT_EQ(r.SeriesY.Times[1], r.Series.Times[20]);
}

TEST_F(SensorInputs, EqualRawPointsRefuseOnlyAnImageWithSamples) {
    for (const TypeSetup* type : {&Type81, &Type82, &Type83}) {
        SCOPED_TRACE(type->Name);
        Prepare(*type, kMarker);
        // Both raw points are 5, so the scale would divide by 5 - 5 = 0. That matters only once
        // there is a sample to scale.
        Record().CalValues = {5, 0, 5, 1, 0, 0};
        Record().ChannelSet = SeriesValues::BothChannels;
        EXPECT_FALSE(Convert(*type, NewImage(*type).Samples(Words({7, 8})).Image()));
        // Set back so that the StateNoData checked below must come from the second conversion.
        Record().State = LoggerState::StateRead;
        ASSERT_TRUE(Convert(*type, NewImage(*type).Samples(kMarker).Image()));
        EXPECT_EQ(Record().State, LoggerState::StateNoData);
    }
}

} // namespace
} // namespace data_tests
