// The simulator's memories of each type convert back to the series they were
// generated from, once rounded as the type's number format rounds.
#include "ConvFixture.h"

#include "core/Rounding.h"
#include "sim/BuiltInLoggers.h"
#include "sim/MemoryLayout.h"
#include "sim/OneBytePatterns.h"
#include "sim/TemperaturePattern.h"

#include <algorithm>

namespace data_tests {
namespace {

using data_tests::PrintTo;

constexpr std::size_t kFullMemory = 65520;
constexpr std::size_t kAsManyAsFit = 1'000'000;

struct Generated {
    sim::PatternImage Image;
    QDateTime Start;
    uint32_t IntervalSeconds;
    std::string Name;
};

Generated Shed(float, std::size_t bytes, std::size_t samples, uint8_t marker) {
    sim::TemperaturePattern pattern;
    pattern.Name = "Shed";
    pattern.Samples = samples;
    return {sim::BuildHalfDegreeImage(pattern, bytes, marker), pattern.Start, pattern.IntervalSeconds,
            pattern.Name};
}

Generated Ride(float, std::size_t bytes, std::size_t samples, uint8_t marker) {
    sim::VibrationPattern pattern;
    pattern.Samples = samples;
    return {sim::BuildVibrationImage(pattern, bytes, marker), pattern.Start, pattern.IntervalSeconds,
            pattern.Name};
}

Generated Room(float type, std::size_t bytes, std::size_t samples, uint8_t marker) {
    sim::TemperaturePattern pattern;
    pattern.Name = "Office 2";
    pattern.Samples = samples;
    return {sim::BuildTemperatureImage(pattern, type, bytes, marker), pattern.Start, pattern.IntervalSeconds,
            pattern.Name};
}

struct RoundTripCase {
    const char* Name;
    const TypeSetup* Type;
    float TypeCode;
    Generated (*Generate)(float type, std::size_t bytes, std::size_t samples, uint8_t marker);
    std::size_t MemoryBytes;
    std::size_t Samples;
    uint8_t Marker;
    int16_t SampleWidth;
    int32_t Decimals; // of the type's number format
};

class RoundTrip : public ConvTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(RoundTrip, ConvertsBackToTheGeneratedSeries) {
    const RoundTripCase& c = GetParam();
    const Generated g = c.Generate(c.TypeCode, c.MemoryBytes, c.Samples, c.Marker);
    const std::vector<double>& generated = g.Image.Values;
    ASSERT_GT(generated.size(), 1u);
    ASSERT_EQ(g.Image.Memory.size(), c.MemoryBytes);
    Prepare(*c.Type, std::string(2, static_cast<char>(c.Marker)));
    const auto before = Record().State;
    ASSERT_TRUE(Convert(*c.Type, g.Image.Memory));

    const LoggerRecord& r = Record();
    EXPECT_EQ(r.State, before);
    EXPECT_EQ(r.LoggerName, QString::fromStdString(g.Name));
    EXPECT_EQ(r.SampleInterval, OleDate::FromSeconds(g.IntervalSeconds));
    EXPECT_EQ(r.SampleWidth, c.SampleWidth);
    ASSERT_EQ(r.SampleCount, static_cast<int32_t>(generated.size()));
    // The data end where the simulated logger's read-out ends them.
    EXPECT_EQ(sim::FindEndOfData(c.TypeCode, g.Image.Memory, c.Marker),
              static_cast<std::size_t>(r.DataStart - 1 + r.SampleCount * r.SampleWidth));

    std::vector<double> expected;
    for (double value : generated)
        expected.push_back(RoundHalfAwayFromZero(value, c.Decimals));
    EXPECT_EQ(r.Series.Values, expected);
    const QDateTime start(g.Start.date(), g.Start.time(), Qt::UTC);
    const std::size_t last = generated.size() - 1;
    for (std::size_t k : {std::size_t{0}, std::size_t{1}, last / 2, last}) {
        const QDateTime at = start.addSecs(static_cast<qint64>(k * g.IntervalSeconds));
        EXPECT_EQ(r.Series.Times.at(k), OleDate::FromDateTime(at.date(), at.time())) << k;
    }
    const auto [lowest, highest] = std::minmax_element(expected.begin(), expected.end());
    EXPECT_LT(*lowest, *highest);
    EXPECT_EQ(r.SeriesX.Values, std::vector<double>(2, *lowest));
    EXPECT_EQ(r.SeriesY.Values, std::vector<double>(2, *highest));
    EXPECT_EQ(r.SeriesY.Times, std::vector<OleDate>({r.Series.Times.front(), r.Series.Times.back()}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundTrip,
    ::testing::Values(
        RoundTripCase{"Type15FrostAndThaw", &Type15, 1.5f, Shed, 32 * 1024, 2016, 0xAD, 1, 1},
        // A sensor for 0 to +85 °C leaves two bytes below zero: the frost stops at -1.0.
        RoundTripCase{"Type15NarrowRange", &Type15, 1.5f, Shed, 8 * 1024, 2016, 0xFD, 1, 1},
        RoundTripCase{"Type15FullMemory", &Type15, 1.5f, Shed, kFullMemory, kAsManyAsFit, 0xAD, 1, 1},
        RoundTripCase{"Type30Ride", &Type30, 3.0f, Ride, 32 * 1024, 4320, 0xFF, 1, 0},
        // A marker amid the counts: the count it would store is stored one lower.
        RoundTripCase{"Type30MarkerAmidTheCounts", &Type30, 3.0f, Ride, 32 * 1024, 4320, 0x30, 1, 0},
        RoundTripCase{"Type30FullMemory", &Type30, 3.0f, Ride, kFullMemory, kAsManyAsFit, 0xFF, 1, 0},
        RoundTripCase{"Type40", &Type40, 4.0f, Room, 32 * 1024, 2016, 0xFF, 2, 1},
        RoundTripCase{"Type41", &Type40, 4.1f, Room, 32 * 1024, 2016, 0xFF, 2, 1},
        RoundTripCase{"Type42", &Type40, 4.2f, Room, 32 * 1024, 2016, 0xFF, 2, 1},
        RoundTripCase{"Type41FullMemory", &Type40, 4.1f, Room, kFullMemory, kAsManyAsFit, 0xFF, 2, 1}),
    CaseName);

struct BuiltInCase {
    const char* Name;
    const TypeSetup* Type;
    float TypeCode;
};

class BuiltInLoggers : public ConvTest, public ::testing::WithParamInterface<BuiltInCase> {};

TEST_P(BuiltInLoggers, HoldsAMeasurementOfItsType) {
    const BuiltInCase& c = GetParam();
    const std::optional<sim::SimLoggerSetup> setup = sim::BuiltInLogger("7A0001", c.TypeCode, 32);
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->TypeCode, c.TypeCode);
    Prepare(*c.Type, std::string(2, static_cast<char>(setup->EndMarkerByte)));
    const auto before = Record().State;
    ASSERT_TRUE(Convert(*c.Type, setup->Image));
    EXPECT_EQ(Record().State, before);
    EXPECT_GE(Record().SampleCount, 2016);
    EXPECT_EQ(Record().SampleInterval, OleDate::FromSeconds(setup->IntervalSeconds));
    EXPECT_LT(Record().SeriesX.Values[0], Record().SeriesY.Values[0]);
}

INSTANTIATE_TEST_SUITE_P(Cases, BuiltInLoggers,
                         ::testing::Values(BuiltInCase{"Type15", &Type15, 1.5f},
                                           BuiltInCase{"Type30", &Type30, 3.0f},
                                           BuiltInCase{"Type40", &Type40, 4.0f},
                                           BuiltInCase{"Type41", &Type40, 4.1f},
                                           BuiltInCase{"Type42", &Type40, 4.2f}),
                         CaseName);

TEST(BuiltInLoggerSelection, NoneForATypeWithoutAPattern) {
    EXPECT_FALSE(sim::BuiltInLogger("7A0001", 8.0f, 32));
}

} // namespace
} // namespace data_tests
