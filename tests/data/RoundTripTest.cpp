// The simulator's memories of each type convert back to the series they were
// generated from, once rounded as the type's number format rounds.
#include "ConvFixture.h"
#include "GeneratedSeries.h"

#include "core/SeriesValues.h"
#include "data/FileTypeSteps.h"
#include "sim/BuiltInLoggers.h"
#include "sim/EventPatterns.h"
#include "sim/MemoryLayout.h"
#include "sim/OneBytePatterns.h"
#include "sim/SectionPatterns.h"
#include "sim/SensorPatterns.h"
#include "sim/TemperaturePattern.h"
#include "sim/VoltagePatterns.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace data_tests {
namespace {

using data_tests::PrintTo;

constexpr std::size_t kFullMemory = 65520;
// A sample takes at least one byte, so a million can never fit into 65520 bytes. The memory size
// then ends the series, not the requested count.
constexpr std::size_t kAsManyAsFit = 1'000'000;

struct Generated {
    sim::PatternImage Image;
    QDateTime Start;
    uint32_t IntervalSeconds;
    std::string Name;
};

// The generated memory with the start, interval and name its pattern meant.
template <class Pattern> Generated Meant(const Pattern& pattern, sim::PatternImage image) {
    // Start, interval and name come from the pattern and not from the image's bytes, so the test
    // compares what the converter reads with what was meant. The image is moved in, as it may hold
    // 64 KB.
    return {std::move(image), pattern.Start, pattern.IntervalSeconds, pattern.Name};
}

// A pattern of the given number of samples, with one channel set apart.
template <class Pattern>
Pattern WithSamples(std::size_t samples, sim::Channels recorded = sim::Channels::Both) {
    Pattern pattern;
    pattern.Samples = samples;
    // Only some patterns have a Recorded member. The check is made at compile time, so one
    // template serves all of them; for a pattern without the member the argument has no effect.
    if constexpr (requires { pattern.Recorded; })
        pattern.Recorded = recorded;
    return pattern;
}

// The type code is unnamed because this generator serves a single type. The parameter stays so
// that the function matches the pointer in RoundTripCase.
Generated Shed(float, std::size_t bytes, std::size_t samples, uint8_t marker) {
    auto pattern = WithSamples<sim::TemperaturePattern>(samples);
    // The name is set before the image is built, since the same pattern supplies both the name
    // stored in the image and the one the test expects back.
    pattern.Name = "Shed";
    return Meant(pattern, sim::BuildHalfDegreeImage(pattern, bytes, marker));
}

Generated Ride(float, std::size_t bytes, std::size_t samples, uint8_t marker) {
    const auto pattern = WithSamples<sim::VibrationPattern>(samples);
    return Meant(pattern, sim::BuildVibrationImage(pattern, bytes, marker));
}

Generated Room(float type, std::size_t bytes, std::size_t samples, uint8_t marker) {
    auto pattern = WithSamples<sim::TemperaturePattern>(samples);
    pattern.Name = "Office 2";
    return Meant(pattern, sim::BuildTemperatureImage(pattern, type, bytes, marker));
}

Generated Kiln(float, std::size_t bytes, std::size_t samples, uint8_t marker) {
    const auto pattern = WithSamples<sim::KilnPattern>(samples);
    return Meant(pattern, sim::BuildKilnImage(pattern, bytes, marker));
}

Generated Cellar(float, std::size_t bytes, std::size_t samples, uint8_t marker) {
    const auto pattern = WithSamples<sim::CellarPattern>(samples);
    return Meant(pattern, sim::BuildCellarImage(pattern, bytes, marker));
}

// The channel choice is a template argument, so each choice becomes a function of its own whose
// address fits the plain function pointer in the case table.
template <sim::Channels Recorded>
Generated Greenhouse(float, std::size_t bytes, std::size_t samples, uint8_t marker) {
    const auto pattern = WithSamples<sim::GreenhousePattern>(samples, Recorded);
    return Meant(pattern, sim::BuildGreenhouseImage(pattern, bytes, marker));
}

template <sim::Channels Recorded>
Generated Machine(float, std::size_t bytes, std::size_t samples, uint8_t marker) {
    const auto pattern = WithSamples<sim::MachinePattern>(samples, Recorded);
    return Meant(pattern, sim::BuildMachineImage(pattern, bytes, marker));
}

Generated Battery(float, std::size_t bytes, std::size_t samples, uint8_t marker) {
    const auto pattern = WithSamples<sim::BatteryPattern>(samples);
    return Meant(pattern, sim::BuildBatteryImage(pattern, bytes, marker));
}

Generated Tank(float, std::size_t bytes, std::size_t samples, uint8_t marker) {
    const auto pattern = WithSamples<sim::TankPattern>(samples);
    return Meant(pattern, sim::BuildTankImage(pattern, bytes, marker));
}

Generated Meter(float type, std::size_t bytes, std::size_t samples, uint8_t marker) {
    const auto pattern = WithSamples<sim::MeterPattern>(samples);
    // Only what a PatternImage carries passes through Meant. The meter's counter is left behind
    // here and has its own test, MeterCounterReading.
    return Meant(pattern, sim::BuildMeterImage(pattern, type, bytes, marker));
}

// The table fills these fields by position, so their order matters. Type and TypeCode are separate
// because one setup can serve several codes, as Type40 does for 4.0, 4.1 and 4.2. SampleWidth is
// the number of bytes for one sample of all recorded channels together: type 6.1 takes 6 with both
// channels and 4 with one.
struct RoundTripCase {
    const char* Name;
    const TypeSetup* Type;
    float TypeCode;
    Generated (*Generate)(float type, std::size_t bytes, std::size_t samples, uint8_t marker);
    std::size_t MemoryBytes;
    std::size_t Samples;
    uint8_t Marker;
    int16_t SampleWidth;
};

// The channels and settings as opening the file finds them in the image.
int32_t OpenAsFile(LoggerRecord& record, float typeCode, const std::string& image) {
    // Call this after Prepare, which sets up the record, and before Convert, which relies on the
    // channels and settings filled in here. An unknown type or refused settings throw, so the test
    // fails at this point and not later with a confusing difference in the values.
    const FileTypeSteps::Steps* steps = FileTypeSteps::StepsOf(typeCode);
    if (!steps)
        throw std::invalid_argument("no such type");
    // Byte 13 carries the channel flags. The cast to uint8_t matters because char may be signed,
    // and a byte of 0x80 or more would otherwise turn negative. An image shorter than 14 bytes
    // makes at() throw.
    record.ChannelSet = FileTypeSteps::ChannelSetOf(*steps, static_cast<uint8_t>(image.at(13)));
    // The two calibration values get their places before the parser runs, so that they exist by
    // the time it reads the settings. A type without a parser has nothing more to take from the
    // image.
    if (steps->CalibrationPair)
        record.CalValues.assign(2, 0.0);
    if (steps->Parser && !steps->Parser(record, image))
        throw std::invalid_argument("settings refused");
    return record.ChannelSet;
}

class RoundTrip : public ConvTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(RoundTrip, ConvertsBackToTheGeneratedSeries) {
    const RoundTripCase& c = GetParam();
    const Generated g = c.Generate(c.TypeCode, c.MemoryBytes, c.Samples, c.Marker);
    const std::vector<double>& generated = g.Image.Values;
    // At least two values are needed: the checks below look at sample 1 and expect a lowest value
    // that differs from the highest.
    ASSERT_GT(generated.size(), 1u);
    ASSERT_EQ(g.Image.Memory.size(), c.MemoryBytes);
    Prepare(*c.Type, std::string(2, static_cast<char>(c.Marker)));
    const int32_t channelSet = OpenAsFile(Record(), c.TypeCode, g.Image.Memory);
    // The state is taken after opening and before converting, so a difference later can only come
    // from Convert.
    const auto before = Record().State;
    ASSERT_TRUE(Convert(*c.Type, g.Image.Memory));

    const LoggerRecord& r = Record();
    EXPECT_EQ(r.State, before);
    EXPECT_EQ(r.LoggerName, QString::fromStdString(g.Name));
    EXPECT_EQ(r.SampleInterval, OleDate::FromSeconds(g.IntervalSeconds));
    EXPECT_EQ(r.SampleWidth, c.SampleWidth);
    const int32_t channels = SeriesValues::ChannelsHeld(channelSet);
    // The generated values hold the channels of a sample side by side, so their number is samples
    // times channels: 1000 samples of two channels make 2000 values. The loops below index by this
    // count, which is why a mismatch ends the test here.
    ASSERT_EQ(r.SampleCount * channels, static_cast<int32_t>(generated.size()));
    // The data end where the simulated logger's read-out ends them.
    EXPECT_EQ(sim::FindEndOfData(c.TypeCode, g.Image.Memory, c.Marker),
              static_cast<std::size_t>(r.DataStart - 1 + r.SampleCount * r.SampleWidth));

    // StoredSeries applies the rounding to the generated values, so the comparison that follows
    // can be exact and needs no tolerance.
    const std::vector<double> expected = StoredSeries(c.TypeCode, channelSet, generated);
    EXPECT_EQ(r.Series.Values, expected);
    // The start is rebuilt in UTC with the same date and clock time. In local time, addSecs would
    // shift the clock by an hour where a series crosses a change to or from summer time.
    const QDateTime start(g.Start.date(), g.Start.time(), Qt::UTC);
    const std::size_t last = static_cast<std::size_t>(r.SampleCount) - 1;
    // Sample 0 proves the start, sample 1 the interval, and the middle and last ones show that no
    // error builds up on the way. For 2016 samples these are 0, 1, 1007 and 2015.
    for (std::size_t k : {std::size_t{0}, std::size_t{1}, last / 2, last}) {
        const QDateTime at = start.addSecs(static_cast<qint64>(k * g.IntervalSeconds));
        EXPECT_EQ(r.Series.Times.at(k), OleDate::FromDateTime(at.date(), at.time())) << k;
    }
    for (int32_t channel = 0; channel < channels; ++channel) {
        std::vector<double> ofChannel;
        // Picks one channel out of the interleaved values. With two channels, channel 1 of sample
        // 3 stands at 3 * 2 + 1 = 7.
        for (std::size_t k = 0; k <= last; ++k)
            ofChannel.push_back(
                expected[k * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)]);
        const auto [lowest, highest] = std::minmax_element(ofChannel.begin(), ofChannel.end());
        // A flat channel would let the checks of lowest and highest pass even if the two were
        // swapped, so the pattern has to vary in every channel.
        EXPECT_LT(*lowest, *highest);
        // SeriesX holds the lowest value of each channel and SeriesY the highest. Both store it
        // twice, at two points, which gives a level line.
        for (std::size_t point : {0u, 1u}) {
            EXPECT_EQ(SeriesValues::Value(r.SeriesX, channelSet, point, channel), *lowest) << channel;
            EXPECT_EQ(SeriesValues::Value(r.SeriesY, channelSet, point, channel), *highest) << channel;
        }
    }
    // The two points of the line lie at the first and the last sample's time, so it spans the
    // whole series.
    EXPECT_EQ(r.SeriesY.Times, std::vector<OleDate>({r.Series.Times.front(), r.Series.Times.back()}));
}

// The cases with a fixed count need at most 2880 * 6 = 17280 bytes for their samples, so the data
// end well inside the 32 KB or 8 KB and the converter has to find that end by the marker. The full
// memory cases run the samples up to the limit of the memory instead. A marker byte that also
// occurs among the data tests that the two are kept apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundTrip,
    ::testing::Values(
        RoundTripCase{"Type15FrostAndThaw", &Type15, 1.5f, Shed, 32 * 1024, 2016, 0xAD, 1},
        // A sensor for 0 to +85 °C leaves two bytes below zero: the frost stops at -1.0.
        RoundTripCase{"Type15NarrowRange", &Type15, 1.5f, Shed, 8 * 1024, 2016, 0xFD, 1},
        RoundTripCase{"Type15FullMemory", &Type15, 1.5f, Shed, kFullMemory, kAsManyAsFit, 0xAD, 1},
        RoundTripCase{"Type30Ride", &Type30, 3.0f, Ride, 32 * 1024, 4320, 0xFF, 1},
        // A marker amid the counts: the count it would store is stored one lower.
        RoundTripCase{"Type30MarkerAmidTheCounts", &Type30, 3.0f, Ride, 32 * 1024, 4320, 0x30, 1},
        RoundTripCase{"Type30FullMemory", &Type30, 3.0f, Ride, kFullMemory, kAsManyAsFit, 0xFF, 1},
        RoundTripCase{"Type40", &Type40, 4.0f, Room, 32 * 1024, 2016, 0xFF, 2},
        RoundTripCase{"Type41", &Type40, 4.1f, Room, 32 * 1024, 2016, 0xFF, 2},
        RoundTripCase{"Type42", &Type40, 4.2f, Room, 32 * 1024, 2016, 0xFF, 2},
        RoundTripCase{"Type41FullMemory", &Type40, 4.1f, Room, kFullMemory, kAsManyAsFit, 0xFF, 2},
        RoundTripCase{"Type43Kiln", &Type43, 4.3f, Kiln, 32 * 1024, 720, 0xFF, 2},
        // Marker pairs amid the words: the word that would make one is stored one higher.
        RoundTripCase{"Type43MarkerAmidTheWords", &Type43, 4.3f, Kiln, 32 * 1024, 720, 0x10, 2},
        RoundTripCase{"Type43FullMemory", &Type43, 4.3f, Kiln, kFullMemory, kAsManyAsFit, 0xFF, 2},
        RoundTripCase{"Type50Cellar", &Type50, 5.0f, Cellar, 32 * 1024, 2016, 0xFF, 1},
        RoundTripCase{"Type50MarkerAmidTheBytes", &Type50, 5.0f, Cellar, 32 * 1024, 2016, 0xCE, 1},
        RoundTripCase{"Type51Both", &Type51, 5.1f, Greenhouse<sim::Channels::Both>, 32 * 1024, 2016, 0xFF, 2},
        RoundTripCase{"Type51HumidityOnly", &Type51, 5.1f, Greenhouse<sim::Channels::FirstOnly>, 32 * 1024,
                      2016, 0xFF, 1},
        RoundTripCase{"Type51TemperatureOnly", &Type51, 5.1f, Greenhouse<sim::Channels::SecondOnly>,
                      32 * 1024, 2016, 0x90, 1},
        RoundTripCase{"Type51FullMemory", &Type51, 5.1f, Greenhouse<sim::Channels::Both>, kFullMemory,
                      kAsManyAsFit, 0xFF, 2},
        RoundTripCase{"Type61Both", &Type61, 6.1f, Machine<sim::Channels::Both>, 32 * 1024, 2880, 0xFF, 6},
        RoundTripCase{"Type61XOnly", &Type61, 6.1f, Machine<sim::Channels::FirstOnly>, 32 * 1024, 2880, 0xFF,
                      4},
        RoundTripCase{"Type61YOnly", &Type61, 6.1f, Machine<sim::Channels::SecondOnly>, 32 * 1024, 2880, 0xA0,
                      4},
        RoundTripCase{"Type61FullMemory", &Type61, 6.1f, Machine<sim::Channels::Both>, kFullMemory,
                      kAsManyAsFit, 0xFF, 6},
        RoundTripCase{"Type80Battery", &Type80, 8.0f, Battery, 32 * 1024, 2016, 0xFF, 1},
        // A marker amid the bytes: the byte that would be its first character is stored one lower.
        RoundTripCase{"Type80MarkerAmidTheBytes", &Type80, 8.0f, Battery, 32 * 1024, 2016, 0x80, 1},
        RoundTripCase{"Type81Tank", &Type81, 8.1f, Tank, 32 * 1024, 2016, 0xFF, 2},
        RoundTripCase{"Type81MarkerAmidTheWords", &Type81, 8.1f, Tank, 32 * 1024, 2016, 0x0A, 2},
        RoundTripCase{"Type81FullMemory", &Type81, 8.1f, Tank, kFullMemory, kAsManyAsFit, 0xFF, 2},
        RoundTripCase{"Type93Meter", &Type93, 9.3f, Meter, 32 * 1024, 2016, 0xFF, 2},
        RoundTripCase{"Type31Meter", &Type93, 3.1f, Meter, 32 * 1024, 2016, 0xFF, 2},
        RoundTripCase{"Type93MarkerAmidTheCounts", &Type93, 9.3f, Meter, 32 * 1024, 2016, 0x78, 2}),
    CaseName);

// The stream types: sections begun by time marks.
struct SectionedCase {
    const char* Name;
    const TypeSetup* Type;
    float TypeCode;
    sim::SectionedImage (*Generate)(float type, std::size_t bytes);
    std::size_t MinimumSections;
};

template <sim::Channels Recorded> sim::SectionedImage ColdStore(float type, std::size_t bytes) {
    sim::ColdStorePattern pattern;
    pattern.Recorded = Recorded;
    // The type is handed on because this pattern serves both 5.2 and 5.3.
    return sim::BuildColdStoreImage(pattern, type, bytes, 0xFF);
}

template <sim::Channels Recorded> sim::SectionedImage Shipment(float, std::size_t bytes) {
    sim::ShipmentPattern pattern;
    pattern.Recorded = Recorded;
    return sim::BuildShipmentImage(pattern, bytes, 0xFF);
}

sim::SectionedImage Pump(float, std::size_t bytes) {
    return sim::BuildPressureImage(sim::PressurePattern{}, bytes, 0xFF);
}

class SectionedRoundTrip : public ConvTest, public ::testing::WithParamInterface<SectionedCase> {};

TEST_P(SectionedRoundTrip, ConvertsBackToTheGeneratedSectionsAndSeries) {
    const SectionedCase& c = GetParam();
    const sim::SectionedImage g = c.Generate(c.TypeCode, 32 * 1024);
    ASSERT_GT(g.Times.size(), 1u);
    // Separators stand between sections, so n sections have n - 1 of them. The pump case asks for
    // three sections and therefore needs at least two separators; with fewer the test would prove
    // little about time marks.
    ASSERT_GE(g.Separators.size(), c.MinimumSections - 1);
    Prepare(*c.Type, "\xFF\xFF");
    const int32_t channelSet = OpenAsFile(Record(), c.TypeCode, g.Memory);
    const auto before = Record().State;
    ASSERT_TRUE(Convert(*c.Type, g.Memory));
    const LoggerRecord& r = Record();
    EXPECT_EQ(r.State, before);
    ASSERT_EQ(r.SampleCount, static_cast<int32_t>(g.Times.size()));
    EXPECT_EQ(r.Series.Values, StoredSeries(c.TypeCode, channelSet, g.Values));
    // Each time is compared with the generated one and not computed from start and interval, since
    // a new section may begin at any time. The assertion stops at the first difference, so a
    // single shifted section does not report every sample after it.
    for (std::size_t k = 0; k < g.Times.size(); ++k)
        ASSERT_EQ(r.Series.Times[k], OleDate::FromDateTime(g.Times[k].date(), g.Times[k].time())) << k;
    EXPECT_EQ(r.Separators.Indexes, g.Separators);
    EXPECT_EQ(r.Separators.Count, static_cast<int32_t>(g.Separators.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SectionedRoundTrip,
    ::testing::Values(
        SectionedCase{"Type52Both", &Type52, 5.2f, ColdStore<sim::Channels::Both>, 2},
        SectionedCase{"Type52HumidityOnly", &Type52, 5.2f, ColdStore<sim::Channels::FirstOnly>, 2},
        SectionedCase{"Type53Both", &Type52, 5.3f, ColdStore<sim::Channels::Both>, 2},
        SectionedCase{"Type53TemperatureOnly", &Type52, 5.3f, ColdStore<sim::Channels::SecondOnly>, 2},
        SectionedCase{"Type62Both", &Type62, 6.2f, Shipment<sim::Channels::Both>, 2},
        SectionedCase{"Type62ShocksOnly", &Type62, 6.2f, Shipment<sim::Channels::SecondOnly>, 2},
        SectionedCase{"Type82Pump", &Type82, 8.2f, Pump, 3}),
    CaseName);

// The drive's activity channel follows its phases: up while it runs, down
// once five calm points have passed.
TEST_F(ConvTest, Type83DriveRoundTrip) {
    // The thresholds have to be set before the conversion, which uses them to derive the activity
    // channel. MaxValue is also the height of that channel when it is up, the 50.0 expected below.
    modGlobal.Threshold.MiddleValue = 5.0;
    modGlobal.Threshold.MaxValue = 50.0;
    const sim::DrivePattern pattern;
    const sim::PatternImage g = sim::BuildDriveImage(pattern, 32 * 1024, 0xFF);
    Prepare(Type83, "\xFF\xFF");
    const int32_t channelSet = OpenAsFile(Record(), 8.3f, g.Memory);
    // The image supplies values for one channel, yet the record must announce two, because the
    // activity is added during conversion.
    ASSERT_EQ(channelSet, SeriesValues::BothChannels);
    ASSERT_TRUE(Convert(Type83, g.Memory));
    const LoggerRecord& r = Record();
    // Only the drive's own values were generated, so they are rounded as one channel and not with
    // the record's channel set.
    const std::vector<double> stored = StoredSeries(8.3f, 1, g.Values);
    // Each sample's points share its time and value; the last one at a time is the sample's state.
    std::vector<double> values;
    std::vector<double> activity;
    for (int32_t k = 0; k < r.SampleCount; ++k) {
        const auto point = static_cast<std::size_t>(k);
        const double value = SeriesValues::Value(r.Series, channelSet, point, 0);
        const double level = SeriesValues::Value(r.Series, channelSet, point, 1);
        EXPECT_TRUE(level == 0.0 || level == 50.0) << k;
        // A change of activity puts a second point at the same time to draw a vertical step.
        // Points (t0, 0), (t1, 0), (t1, 50) thus reduce to the activity 0, 50 for two samples: the
        // later point replaces the level and adds no sample. The test for k > 0 must come first,
        // as point - 1 would wrap around at zero.
        if (k > 0 && r.Series.Times[point] == r.Series.Times[point - 1]) {
            EXPECT_EQ(value, values.back()) << k;
            activity.back() = level;
            continue;
        }
        values.push_back(value);
        activity.push_back(level);
    }
    // After this check the activity has one entry for each generated sample, so the loop below may
    // use its index as the sample number.
    ASSERT_EQ(values, stored);
    const QDateTime start(pattern.Start.date(), pattern.Start.time(), Qt::UTC);
    EXPECT_EQ(r.Series.Times.back(), OleDate::FromDateTime(start.addSecs(static_cast<qint64>(
                                         (stored.size() - 1) * pattern.IntervalSeconds))));
    for (std::size_t k = 0; k < activity.size(); ++k) {
        // The position within the phase decides which samples are checked. With a phase of 10,
        // samples 1 to 8 of a run must be up and samples 7 to 9 of a calm phase down. The ones
        // between are left open, since the level changes there.
        const std::size_t inPhase = k % pattern.Phase;
        // The last sample of a run falls back with the calm that follows when its value lies near it.
        if (sim::DriveRuns(pattern, k) && inPhase > 0 && inPhase + 1 < pattern.Phase)
            EXPECT_EQ(activity[k], 50.0) << k;
        // Samples 0 to 6 of a calm phase are skipped to leave time for the five calm points to
        // pass before the activity falls.
        if (!sim::DriveRuns(pattern, k) && inPhase > 6)
            EXPECT_EQ(activity[k], 0.0) << k;
    }
}

TEST_F(ConvTest, MeterCounterReading) {
    const sim::MeterPattern pattern;
    const sim::MeterImage g = sim::BuildMeterImage(pattern, 9.3f, 32 * 1024, 0xFF);
    Prepare(Type93, "\xFF\xFF");
    OpenAsFile(Record(), 9.3f, g.Memory);
    ASSERT_TRUE(Convert(Type93, g.Memory));
    // The image stores the counter as a whole number of hundredths: 12345 stands for 123.45. The
    // comparison allows for the last bits of the multiplication.
    EXPECT_DOUBLE_EQ(Record().CounterReading, g.Counter * 0.01);
    EXPECT_EQ(Record().Unit, QStringLiteral("m3"));
}

// The freezer's events set the time axis: samples, events with their names
// and the closing event at the last sample, and the free text before them.
class FreezerRoundTrip : public ConvTest, public ::testing::WithParamInterface<std::size_t> {
protected:
    void SetUp() override {
        ConvTest::SetUp();
        // The names of the events come from Events.txt in the application's folder, so the path
        // and the file must be in place before a test converts.
        modGlobal.AppPath = folder.path();
        // The file object is local to this function. Its destructor closes the file and writes out
        // the buffer, so the content is on disk when the test body starts.
        QFile file(folder.filePath(QStringLiteral("Events.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // One event a line: the code, a tab and the name. The names must match those the test
        // expects below.
        file.write("1\tStarted\r\n2\tRestarted\r\n7\tDoor open\r\n51\tEnd\r\n");
    }
    // The folder is deleted with the fixture, so it lasts through the whole test body.
    QTemporaryDir folder;
};

TEST_P(FreezerRoundTrip, ConvertsBackToTheGeneratedSamplesAndEvents) {
    const sim::FreezerPattern pattern = WithSamples<sim::FreezerPattern>(GetParam());
    const sim::EventImage g = sim::BuildFreezerImage(pattern, kFullMemory, 0xFF);
    ASSERT_GT(g.Times.size(), pattern.RestartAt); // the restart lies inside the stream
    Prepare(Type45, "\xFF\xFF");
    OpenAsFile(Record(), 4.5f, g.Memory);
    const auto before = Record().State;
    ASSERT_TRUE(Convert(Type45, g.Memory));
    const LoggerRecord& r = Record();
    EXPECT_EQ(r.State, before);
    EXPECT_EQ(r.LoggerName, QString::fromStdString(pattern.Name));
    EXPECT_EQ(r.ChargeText, QStringLiteral("Charge 4711\tFrozen peas"));
    ASSERT_EQ(r.SampleCount, static_cast<int32_t>(g.Times.size()));
    // DataStart counts from 1, hence the minus one. From there each sample takes two bytes and
    // each event record eight: 100 samples and 2 events end 216 bytes further on.
    EXPECT_EQ(sim::FindEndOfData(4.5f, g.Memory, 0xFF),
              static_cast<std::size_t>(r.DataStart - 1) + 2 * g.Times.size() + 8 * g.EventCodes.size());
    const std::vector<double> stored = StoredSeries(4.5f, 1, g.Values);
    EXPECT_EQ(r.Series.Values, stored);
    for (std::size_t k = 0; k < g.Times.size(); ++k)
        ASSERT_EQ(r.Series.Times[k], OleDate::FromDateTime(g.Times[k].date(), g.Times[k].time())) << k;
    const auto named = [](int code) {
        return code == 1 ? "Started" : code == 2 ? "Restarted" : code == 7 ? "Door open" : "End";
    };
    // The converter adds one closing event which the image does not hold, so there is one more
    // than was generated. The loop covers the generated ones; the closing event is checked after
    // it.
    ASSERT_EQ(r.Series.EventCount, static_cast<int32_t>(g.EventCodes.size() + 1));
    for (std::size_t e = 0; e < g.EventCodes.size(); ++e) {
        EXPECT_EQ(r.Series.Events[e].Code, g.EventCodes[e]) << e;
        EXPECT_EQ(r.Series.Events[e].Name, QString::fromLatin1(named(g.EventCodes[e]))) << e;
        EXPECT_EQ(r.Series.EventTimes[e],
                  OleDate::FromDateTime(g.EventTimes[e].date(), g.EventTimes[e].time()))
            << e;
    }
    EXPECT_EQ(r.Series.Events.back().Name, QStringLiteral("End"));
    EXPECT_EQ(r.Series.EventTimes.back(), r.Series.Times.back());
    const auto [lowest, highest] = std::minmax_element(stored.begin(), stored.end());
    // Event marks are placed one unit below the lowest sample, so they stay clear of the curve.
    // With a lowest value of -20.5 they all lie at -21.5, the closing event included.
    EXPECT_EQ(r.Series.EventValues, std::vector<double>(g.EventCodes.size() + 1, *lowest - 1.0));
    EXPECT_EQ(r.SeriesX.Values, std::vector<double>(2, *lowest));
    EXPECT_EQ(r.SeriesY.Values, std::vector<double>(2, *highest));
}

TEST(BuiltInFreezer, IsTheTypes45Logger) {
    const std::optional<sim::SimLoggerSetup> setup = sim::BuiltInLogger("7A0045", 4.5f, 32);
    ASSERT_TRUE(setup);
    // The size is passed to BuiltInLogger in KB, so 32 there must give the same image as 32 * 1024
    // bytes here, built from the default pattern.
    EXPECT_EQ(setup->Image, sim::BuildFreezerImage(sim::FreezerPattern{}, 32 * 1024, 0xFF).Memory);
}

// A week, and a full memory (the stream cut where the marker has to fit).
INSTANTIATE_TEST_SUITE_P(Cases, FreezerRoundTrip, ::testing::Values(2016, kAsManyAsFit));

// The van's trips: the ignition's steps with their records' indexes, the
// events with code, flags and name, the km readings; the same whether the
// image ends right after the data or runs on through erased memory.
class VanRoundTrip : public ConvTest {
protected:
    void SetUp() override {
        ConvTest::SetUp();
        modGlobal.AppPath = folder.path();
        QFile file(folder.filePath(QStringLiteral("Events.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("2\tIgnition off\r\n11\tDriver A\r\n12\tDriver B\r\n13\tDriver C\r\n30\tStop\r\n");
    }
    QTemporaryDir folder;
};

TEST_F(VanRoundTrip, ConvertsBackToTheTripsWhereverTheImageEnds) {
    const sim::VanPattern pattern;
    const sim::VanImage g = sim::BuildVanImage(pattern, 32 * 1024, 0xFF);
    ASSERT_EQ(g.Records.size(), 3 * pattern.Trips);
    // The length 4 is given explicitly because the text begins with zero bytes; without it the
    // string would end at the first of them and be empty.
    ASSERT_EQ(g.Memory.substr(64 + 6, 4), std::string("\x00\x00\xFF\xFF", 4)); // the marker pair in a count
    // The last count exceeds 16 bits, so a converter that reads only two of its bytes fails the
    // readings below.
    ASSERT_GT(g.Records.back().Pulses, 0xFFFFu);
    const std::size_t end = sim::FindEndOfData(9.0f, g.Memory, 0xFF);
    // A header of 64 bytes is followed by records of 12 bytes: nine records would end at 64 + 108
    // = 172.
    ASSERT_EQ(end, 64 + 12 * g.Records.size());
    const std::string fileMarker(16, '\xFF'); // as opening the file gives it
    std::vector<SeriesRecord> converted;
    // The first two lengths leave 2 and 8 bytes after the data, less than the 16 of the marker and
    // less than one record. The third keeps the whole memory. Every round prepares the record
    // anew, so nothing carries over from the one before.
    for (const std::size_t length : {end + 2, end + 8, g.Memory.size()}) {
        SCOPED_TRACE(length);
        Prepare(Type90, fileMarker);
        OpenAsFile(Record(), 9.0f, g.Memory);
        ASSERT_TRUE(Convert(Type90, g.Memory.substr(0, length)));
        EXPECT_EQ(Record().LoggerName, QStringLiteral("Van 7"));
        // The series is copied, since the next round fills the same record again.
        converted.push_back(Record().Series);
    }
    // The reference is taken only after the loop, when the vector no longer grows and cannot move
    // its elements. This first series is checked in full; the others are then compared with it.
    const SeriesRecord& s = converted.front();
    ASSERT_EQ(s.EventCount, static_cast<int32_t>(g.Records.size()));
    const char* const names[] = {"Driver A", "Driver B", "Driver C"};
    for (std::size_t e = 0; e < g.Records.size(); ++e) {
        const sim::VanRecord& r = g.Records[e];
        EXPECT_EQ(s.Events[e].Code, r.Code) << e;
        EXPECT_EQ(s.Events[e].Flags, r.Ignition ? 0x80 : 0) << e;
        // The three records of a trip follow a fixed order: driver, stop, ignition off. The
        // drivers take turns by trip, so record 3 opens the second trip with Driver B and record 9
        // starts over with Driver A.
        const QString name = e % 3 == 0 ? QString::fromLatin1(names[e / 3 % 3])
                             : e % 3 == 1 ? QStringLiteral("Stop")
                                          : QStringLiteral("Ignition off");
        EXPECT_EQ(s.Events[e].Name, name) << e;
        EXPECT_EQ(s.EventTimes[e], OleDate::FromDateTime(r.Time.date(), r.Time.time())) << e;
        // A pulse counts 0.25 m, which is turned into km, added to the starting reading of 12000
        // and rounded to whole km by adding a half before floor. 70000 pulses are 17.5 km and give
        // 12018.
        EXPECT_EQ(s.EventValues[e], std::floor(r.Pulses * 0.25 / 1000.0 + 12000.0 + 0.5)) << e;
    }
    // Each trip: on (0 5), the stop with the ignition on (0 5), off (5 0).
    std::vector<double> steps;
    std::vector<int32_t> indexes;
    for (int32_t trip = 0; trip < static_cast<int32_t>(pattern.Trips); ++trip) {
        steps.insert(steps.end(), {0, 5, 0, 5, 5, 0});
        // Each record makes two points, the level before and after it, and both carry the record's
        // index. The second trip therefore adds 3, 3, 4, 4, 5, 5.
        for (int32_t e : {0, 0, 1, 1, 2, 2})
            indexes.push_back(3 * trip + e);
    }
    EXPECT_EQ(s.Values, steps);
    EXPECT_EQ(s.IntValues, indexes);
    for (const SeriesRecord& other : converted) {
        EXPECT_EQ(other.Values, s.Values);
        EXPECT_EQ(other.Times, s.Times);
        EXPECT_EQ(other.EventValues, s.EventValues);
        EXPECT_EQ(other.EventTimes, s.EventTimes);
    }
}

TEST(BuiltInVan, IsTheType90LoggerWithItsLiveCount) {
    const std::optional<sim::SimLoggerSetup> setup = sim::BuiltInLogger("7A0090", 9.0f, 32);
    ASSERT_TRUE(setup);
    const sim::VanImage van = sim::BuildVanImage(sim::VanPattern{}, 32 * 1024, 0xFF);
    EXPECT_EQ(setup->Image, van.Memory);
    // The live count has to continue from the last stored record; otherwise the logger's current
    // reading would not fit its memory.
    EXPECT_EQ(setup->Pulses, van.Records.back().Pulses);
}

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
    // The marker comes from the setup and is not assumed, because each built-in logger states its
    // own.
    Prepare(*c.Type, std::string(2, static_cast<char>(setup->EndMarkerByte)));
    OpenAsFile(Record(), c.TypeCode, setup->Image);
    // Comparing floats for equality works here, as the table and this line use the same float
    // literals.
    if (c.TypeCode == 5.1f || c.TypeCode == 6.1f ||
        c.TypeCode == 6.2f) // the channel-off bits of status and image agree
        EXPECT_EQ(setup->StatusFlags & 0x06, setup->Image.at(13) & 0x06);
    const auto before = Record().State;
    ASSERT_TRUE(Convert(*c.Type, setup->Image));
    EXPECT_EQ(Record().State, before);
    EXPECT_GE(Record().SampleCount, 2016);
    EXPECT_EQ(Record().SampleInterval, OleDate::FromSeconds(setup->IntervalSeconds));
    // This c is the channel and hides the test case of the same name inside the loop.
    for (int32_t c = 0; c < SeriesValues::ChannelsHeld(Record().ChannelSet); ++c)
        EXPECT_LT(SeriesValues::Value(Record().SeriesX, Record().ChannelSet, 0, c),
                  SeriesValues::Value(Record().SeriesY, Record().ChannelSet, 0, c));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BuiltInLoggers,
    ::testing::Values(BuiltInCase{"Type15", &Type15, 1.5f}, BuiltInCase{"Type30", &Type30, 3.0f},
                      BuiltInCase{"Type40", &Type40, 4.0f}, BuiltInCase{"Type41", &Type40, 4.1f},
                      BuiltInCase{"Type42", &Type40, 4.2f}, BuiltInCase{"Type43", &Type43, 4.3f},
                      BuiltInCase{"Type50", &Type50, 5.0f}, BuiltInCase{"Type51", &Type51, 5.1f},
                      BuiltInCase{"Type61", &Type61, 6.1f}, BuiltInCase{"Type52", &Type52, 5.2f},
                      BuiltInCase{"Type53", &Type52, 5.3f}, BuiltInCase{"Type62", &Type62, 6.2f},
                      BuiltInCase{"Type80", &Type80, 8.0f}, BuiltInCase{"Type81", &Type81, 8.1f},
                      BuiltInCase{"Type82", &Type82, 8.2f}, BuiltInCase{"Type83", &Type83, 8.3f},
                      BuiltInCase{"Type93", &Type93, 9.3f}, BuiltInCase{"Type31", &Type93, 3.1f}),
    CaseName);

TEST(BuiltInLoggerSelection, NoneForATypeWithoutAPattern) {
    EXPECT_FALSE(sim::BuiltInLogger("7A0001", 9.1f, 32));
}

// The type and the name must both fit. Office is a known room, so the second call fails by its
// type; 4.1 is a temperature type, so the third fails by its name.
TEST(BuiltInLoggerSelection, RoomsOnlyForTheTemperatureTypesAndByTheirNames) {
    EXPECT_TRUE(sim::BuiltInLogger("7A0001", 4.2f, 32, "cold-room"));
    EXPECT_FALSE(sim::BuiltInLogger("7A0001", 5.1f, 32, "office"));
    EXPECT_FALSE(sim::BuiltInLogger("7A0001", 4.1f, 32, "kitchen"));
}

// Three loggers side by side in one graph: curves apart in level and time.
using NamedRooms = ConvTest;

TEST_F(NamedRooms, DifferInTheirLevelStartAndInterval) {
    struct Room {
        const char* Name;
        double Low;
        double High;
    };
    std::vector<OleDate> starts;
    std::vector<OleDate> intervals;
    for (const Room room : {Room{"room", 12.0, 24.0}, Room{"office", 19.0, 26.0}, Room{"cold-room", 1.0, 7.0}}) {
        SCOPED_TRACE(room.Name);
        const std::optional<sim::SimLoggerSetup> setup = sim::BuiltInLogger("7A0001", 4.1f, 32, room.Name);
        ASSERT_TRUE(setup);
        Prepare(Type40, std::string(2, static_cast<char>(setup->EndMarkerByte)));
        OpenAsFile(Record(), 4.1f, setup->Image);
        ASSERT_TRUE(Convert(Type40, setup->Image));
        EXPECT_GE(Record().SampleCount, 2016);
        // The whole series must lie within the room's band. The cold room ends at 7.0, far below
        // the others, while room and office overlap between 19.0 and 24.0 and are told apart by
        // start and interval as well.
        const auto [low, high] = std::minmax_element(Record().Series.Values.begin(), Record().Series.Values.end());
        EXPECT_GE(*low, room.Low);
        EXPECT_LE(*high, room.High);
        starts.push_back(Record().Series.Times.at(0));
        intervals.push_back(Record().SampleInterval);
    }
    EXPECT_NE(starts[0], starts[1]);
    EXPECT_NE(starts[1], starts[2]);
    EXPECT_NE(intervals[0], intervals[1]);
    EXPECT_NE(intervals[1], intervals[2]);
}

} // namespace
} // namespace data_tests
