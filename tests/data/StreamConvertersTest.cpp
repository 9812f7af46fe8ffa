// The converters whose sample stream carries its own time: types 5.2 and 5.3
// (humidity and temperature words), 6.2 (shocks and temperature) and 8.2 (a
// scaled input). Their words, time marks, sections and refusals.
#include "ConvFixture.h"

#include "TestSupport.h"
#include "core/SeriesValues.h"

namespace data_tests {
namespace {

using data_tests::PrintTo;

const std::string kMarker = Bytes({0xFF, 0xFF});

std::string Word(int w) {
    return Bytes({w >> 8 & 0xFF, w & 0xFF});
}

// Six BCD bytes, the first with bit 7: second, minute, hour, day, month, year.
std::string Mark(const LoggerTime& t) {
    return Bytes({Bcd(t.Second) | 0x80, Bcd(t.Minute), Bcd(t.Hour), Bcd(t.Day), Bcd(t.Month), Bcd(t.Year)});
}

const LoggerTime kNoon{15, 3, 24, 12, 0, 0};

class StreamConverters : public ConvTest {
protected:
    bool ConvertStream(const TypeSetup& type, int32_t channelSet, const std::string& stream,
                       const std::string& marker = kMarker) {
        Prepare(type, marker);
        Record().ChannelSet = channelSet;
        return Convert(type, NewImage(type).Samples(stream).Image());
    }
    OleDate ZeroDatePlus(int seconds) { return OleDate(seconds / 86400.0); }

    testing_support::RecordingMessageBoxes boxes;
};

struct WordCase {
    const char* Name;
    const TypeSetup* Type;
    int32_t ChannelSet;
    std::vector<int> Words;
    std::vector<double> Values; // channel 0 first
};

class StreamWords : public StreamConverters, public ::testing::WithParamInterface<WordCase> {};

TEST_P(StreamWords, DecodeByTheTypesFormulas) {
    const WordCase& c = GetParam();
    std::string stream = Mark(kNoon);
    for (int w : c.Words)
        stream += Word(w);
    ASSERT_TRUE(ConvertStream(*c.Type, c.ChannelSet, stream));
    EXPECT_EQ(Values(), c.Values);
    EXPECT_TRUE(boxes.Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StreamWords,
    ::testing::Values(
        // 0x4000 is the sensor's code for no reading: 110 and 150, outside the limits.
        WordCase{"Type52Humidity", &Type52, 1, {0x0800, 0x4000, 0x0000}, {67.2, 110.0, 2.0}},
        WordCase{"Type52Temperature", &Type52, 2, {0x1B58, 0x3FFF, 0x0000}, {30.2, 85.0, -20.0}},
        // Compensated by the same sample's temperature, limited but not rounded.
        WordCase{
            "Type52BothChannels", &Type52, 3, {0x0800, 0x1B58, 0x0800, 0x4000}, {68.1, 30.2, 88.9, 150.0}},
        WordCase{"Type52NoChannel", &Type52, 0, {0x0800, 0x1B58}, {0.0}},
        WordCase{"Type62SignedTenths", &Type62, 1, {250, 16384 + 250, 0x2710}, {25.0, -25.0, 1000.0}},
        WordCase{"Type62SecondChannelAlone", &Type62, 2, {16384 + 250}, {-25.0}},
        // The first word belongs to channel 1, in hundredths without a sign.
        WordCase{
            "Type62BothChannels", &Type62, 3, {0x0708, 0x4190, 0x4E20, 0x04D2}, {-40.0, 18.0, 123.4, 200.0}}),
    CaseName);

TEST_F(StreamConverters, AMarkTimesItsSampleAndBeginsASection) {
    const std::string stream = Word(0x0800) + Word(0x0800) + Mark(kNoon) + Word(0x0800) + Word(0x0800);
    ASSERT_TRUE(ConvertStream(Type52, 1, stream));
    const LoggerRecord& r = Record();
    EXPECT_EQ(r.SampleCount, 4);
    // Before the first mark one interval apart from the zero date plus one interval.
    EXPECT_EQ(r.Series.Times[0], ZeroDatePlus(60));
    EXPECT_EQ(r.Series.Times[1], ZeroDatePlus(120));
    EXPECT_EQ(r.Series.Times[2], At(kNoon));
    EXPECT_EQ(r.Series.Times[3], At(2024, 3, 15, 12, 1, 0));
    EXPECT_EQ(r.Separators.Indexes, std::vector<int32_t>{2});
    EXPECT_EQ(r.Separators.Count, 1);
    EXPECT_EQ(r.SeriesY.Times, (std::vector<OleDate>{ZeroDatePlus(60), At(2024, 3, 15, 12, 1, 0)}));

    // A mark before the first sample parts nothing; the last call's sections are gone.
    ASSERT_TRUE(ConvertStream(Type52, 1, Mark(kNoon) + Word(0x0800)));
    EXPECT_TRUE(Record().Separators.Indexes.empty());
    EXPECT_EQ(Record().Separators.Count, 0);
}

TEST_F(StreamConverters, WholeRecordsOnly) {
    // The marker pair at an odd position ends the data there; the cut sample is not read.
    ASSERT_TRUE(ConvertStream(Type52, 1, Mark(kNoon) + Word(0x0102) + Word(0x03FF) + Word(0xFF04)));
    EXPECT_EQ(Record().SampleCount, 1);
    // Ten bytes of two-word samples hold two samples, not a third of marker bytes.
    ASSERT_TRUE(
        ConvertStream(Type52, 3, Word(0x0800) + Word(0x1B58) + Word(0x0800) + Word(0x1B58) + Word(0x0102)));
    EXPECT_EQ(Record().SampleCount, 2);
    EXPECT_EQ(Values().size(), 4u);
    // A mark without its sample at the end is not read.
    ASSERT_TRUE(ConvertStream(Type62, 1, Word(250) + Word(250) + Word(250) + Mark(kNoon)));
    EXPECT_EQ(Record().SampleCount, 3);
    EXPECT_TRUE(Record().Separators.Indexes.empty());
    // 0xFF followed by another byte is a sample; FF FF ends the stream.
    ASSERT_TRUE(
        ConvertStream(Type62, 1, Mark(kNoon) + Word(0xFF01) + Word(0xFFFF) + Word(250), Bytes({0xEE, 0xEF})));
    EXPECT_EQ(Record().SampleCount, 1);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(StreamConverters, NoSampleIsNoData) {
    struct Case {
        const char* Name;
        int32_t ChannelSet;
        std::string Stream;
        std::string Marker;
    };
    const std::string otherMarker = Bytes({0xEE, 0xEF});
    const Case cases[] = {
        {"LessThanAMarkAndASample", 1, Word(0x0800) + Word(0x0800) + Bytes({0x08}), kMarker}, // width + 5
        {"EndPairFirst", 1, Word(0xFFFF) + Word(0x0800) + Word(0x0800) + Word(0x0800), otherMarker},
        {"MarkerFirst", 3, kMarker + Mark(kNoon) + Word(0x0800) + Word(0x0800), kMarker},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Record().State = LoggerState::StateRead;
        ASSERT_TRUE(ConvertStream(Type52, c.ChannelSet, c.Stream, c.Marker));
        EXPECT_EQ(Record().State, LoggerState::StateNoData);
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(StreamConverters, RefusalsAreToldWithErrorFound) {
    struct Case {
        const char* Name;
        const TypeSetup* Type;
        std::string Image;
    };
    const std::string header = NewImage(Type52).Image();
    const Case cases[] = {
        {"ShortImage", &Type52, header.substr(0, 79)},
        {"MarkNotDecimal", &Type52, header + Bytes({0xFA}) + Mark(kNoon).substr(1) + Word(0x0800)},
        {"NoSuchDate", &Type62, header + Mark({15, 13, 24, 12, 0, 0}) + Word(250)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        boxes.Clear();
        Prepare(*c.Type, kMarker);
        Record().ChannelSet = 1;
        EXPECT_FALSE(Convert(*c.Type, c.Image));
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Error found"));
        EXPECT_EQ(boxes.Shown()[0].style, 0); // OK only
    }
}

TEST_F(StreamConverters, Type82MarksSectionsAndItsCalibratedRange) {
    Prepare(Type82, kMarker);
    Record().CalValues = {0, 0, 100, 10};
    const std::string stream =
        Word(50) + Mark(kNoon) + Word(100) + Word(200) + Mark({15, 3, 24, 13, 0, 0}) + Word(0);
    ASSERT_TRUE(Convert(Type82, NewImage(Type82).Samples(stream).Image()));
    const LoggerRecord& r = Record();
    EXPECT_EQ(Values(), (std::vector<double>{5.0, 10.0, 10.0, 0.0}));
    EXPECT_EQ(r.Series.Times, (std::vector<OleDate>{ZeroDatePlus(60), At(kNoon), At(2024, 3, 15, 12, 1, 0),
                                                    At(2024, 3, 15, 13, 0, 0)}));
    EXPECT_EQ(r.Separators.Indexes, (std::vector<int32_t>{1, 3}));

    // A falling scale is held between its two values.
    Record().CalValues = {0, 10, 100, 0};
    ASSERT_TRUE(Convert(Type82, NewImage(Type82).Samples(Word(30) + Word(200) + Word(0)).Image()));
    EXPECT_EQ(Values(), (std::vector<double>{7.0, 0.0, 10.0}));

    // Any first byte with bit 7 opens a mark; 0xFF gives no decimal second and refuses the image.
    EXPECT_FALSE(Convert(
        Type82, NewImage(Type82).Samples(Word(30) + Word(0xFF01) + Word(30) + Word(30) + Word(30)).Image()));
    // A mark cut short at the end is not read.
    ASSERT_TRUE(Convert(Type82, NewImage(Type82).Samples(Word(30) + Mark(kNoon).substr(0, 4)).Image()));
    EXPECT_EQ(Record().SampleCount, 1);
    EXPECT_TRUE(boxes.Shown().empty()); // 8.2 leaves its refusals to the callers
}

} // namespace
} // namespace data_tests
