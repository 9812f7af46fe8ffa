// The steps all interval converters share: sample area and end of data, the
// no-data outcome, sample times, minimum and maximum lines, progress, and the
// refusal of images that are short or malformed.
#include "ConvFixture.h"

#include "TestSupport.h"
#include "data/ConvProgress.h"

namespace data_tests {
namespace {

using data_tests::PrintTo;

const std::string kMarker = Bytes({0xA0, 0xA1});

// One image and the number of samples it must yield. For Type40, bit 1 of Flags selects two bytes
// per sample; without it a sample is one byte.
struct AreaCase {
    const char* Name;
    const TypeSetup* Type;
    int Flags;
    std::string EndMarker;
    std::string Samples;
    int32_t Count; // 0: no data
};

class SampleArea : public ConvTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(SampleArea, EndsAtTheEndMarker) {
    const AreaCase& c = GetParam();
    Prepare(*c.Type, c.EndMarker);
    // The count may already hold a value, so it is saved to show that an image without data leaves
    // it alone.
    const int32_t countBefore = Record().SampleCount;

    // An image without samples is still a success: the converter returns true and reports the
    // outcome in State only.
    EXPECT_TRUE(Convert(*c.Type, NewImage(*c.Type).Flags(c.Flags).Name("Cellar").Samples(c.Samples).Image()));

    const LoggerRecord& record = Record();
    if (c.Count == 0) {
        EXPECT_EQ(record.State, LoggerState::StateNoData);
        EXPECT_EQ(record.SampleCount, countBefore);
        EXPECT_TRUE(record.Series.Times.empty());
        // Name and interval come from the header, so they are filled in even when no sample
        // follows.
        EXPECT_FALSE(record.LoggerName.isEmpty());
        EXPECT_EQ(record.SampleInterval, OleDate::FromSeconds(60));
    } else {
        EXPECT_NE(record.State, LoggerState::StateNoData);
        EXPECT_EQ(record.SampleCount, c.Count);
        EXPECT_EQ(record.Series.Values.size(), static_cast<size_t>(c.Count));
    }
}

// With one-byte samples the marker's first character alone ends the data: 1, 2, 0xA0, 3 gives two
// samples. With two-byte samples both characters must follow each other, at any offset: in 15 80
// 16 A0 A1 00 the marker starts at offset 3, which leaves three bytes, so one sample, and the odd
// byte is dropped. An empty marker means no data, not unlimited data.
INSTANTIATE_TEST_SUITE_P(
    Cases, SampleArea,
    ::testing::Values(
        AreaCase{"NoMarkerAllIsData", &Type15, 0, kMarker, Bytes({1, 2, 3}), 3},
        AreaCase{"FirstCharacterEnds", &Type15, 0, kMarker, Bytes({1, 2, 0xA0, 3}), 2},
        AreaCase{"MarkerFirstIsNoData", &Type30, 0, kMarker, Bytes({0xA0, 1, 2}), 0},
        AreaCase{"EmptyMarkerIsNoData", &Type30, 0, "", Bytes({1, 2}), 0},
        AreaCase{"EmptyMarkerTwoByte", &Type40, 1, "", Bytes({1, 2}), 0},
        AreaCase{"OneSampleCharacter", &Type15, 0, kMarker, Bytes({1}), 1},
        AreaCase{"OneCharacterOfATwoByteSample", &Type40, 1, kMarker, Bytes({0x15}), 0},
        AreaCase{"TwoByteNeedsBothCharacters", &Type40, 1, kMarker, Bytes({0x15, 0xA0, 0x16, 0x00}), 2},
        AreaCase{"TwoByteMarkerStraddlesSamples", &Type40, 1, kMarker,
                 Bytes({0x15, 0x80, 0x16, 0xA0, 0xA1, 0x00}), 1},
        AreaCase{"TwoByteOddLeftoverDropped", &Type40, 1, kMarker, Bytes({0x15, 0x80, 0x16}), 1}),
    CaseName);

// DataStart counts from 1, so a bare header of type 4.0 has 48 characters for a DataStart of 49.
// That is refused, whereas a single character more is accepted, if only as no data.
TEST_F(ConvTest, ImageOfDataStartMinusOneCharactersIsRefused) {
    Prepare(Type40, kMarker);
    const std::string header = NewImage(Type40).Image();
    ASSERT_EQ(header.size(), static_cast<size_t>(Type40.DataStart - 1));
    const int32_t countBefore = Record().SampleCount;

    EXPECT_FALSE(Convert(Type40, header));

    EXPECT_NE(Record().State, LoggerState::StateNoData);
    EXPECT_EQ(Record().SampleCount, countBefore);
    EXPECT_TRUE(Record().LoggerName.isEmpty());
}

// Shortened images and records whose DataStart lies inside the header: refused
// without a message, never read past their end (the sanitizers watch).
TEST_F(ConvTest, TruncatedOrMalformedImagesAreRefused) {
    // Must live until the last conversion, since it records the boxes that the final check expects
    // to be absent.
    const testing_support::RecordingMessageBoxes boxes;
    const std::string full = NewImage(Type40).Flags(0x08).Samples({0x10, 0x10}).Image();
    for (const TypeSetup* type : {&Type15, &Type30, &Type40}) {
        // Even the longest, 31 characters, is one short of the smallest header here, the 32
        // characters of type 1.5.
        for (size_t length : {size_t{0}, size_t{5}, size_t{13}, size_t{20}, size_t{31}}) {
            Prepare(*type, kMarker);
            EXPECT_FALSE(Convert(*type, full.substr(0, length))) << type->Name << " " << length;
        }
        for (int32_t dataStart : {-1, 0, 1, 10, 30}) {
            Prepare(*type, kMarker);
            // Has to follow Prepare, which writes the type's own DataStart. With 10 the 29
            // characters do reach the sample area, so comparing the length with DataStart alone
            // would not refuse them.
            Record().DataStart = dataStart;
            EXPECT_FALSE(Convert(*type, full.substr(0, 29))) << type->Name << " DataStart " << dataStart;
        }
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

// The table holds one record, so -1 and 7 both miss it. The converter is called directly because
// Convert passes the valid index_.
TEST_F(ConvTest, UnknownRecordIsRefused) {
    Prepare(Type15, kMarker);
    const std::string image = NewImage(Type15).Samples({1}).Image();
    EXPECT_FALSE(conv_.Conv_15(-1, image, false));
    EXPECT_FALSE(conv_.Conv_15(7, image, false));
}

TEST_F(ConvTest, TimesBeyondTheLastDateAreRefused) {
    Prepare(Type40, kMarker);
    // 19999 intervals of 16777215 seconds are about 10,600 years, which leads from 2024 past the
    // year 9999.
    const std::string image = NewImage(Type40).Interval(0xFFFFFF).Samples(std::string(20000, '\x10')).Image();
    EXPECT_FALSE(Convert(Type40, image));
}

// Times are compared for equality with whole-second arithmetic, so an error that builds up from
// sample to sample would show. The last sample lies 65519 x 7 = 458633 seconds after the start.
TEST_F(ConvTest, SampleTimesStayExactAfterAFullMemory) {
    Prepare(Type15, kMarker);
    const int64_t interval = 7;
    const std::string samples(65520, '\x28');
    ASSERT_TRUE(Convert(Type15, NewImage(Type15).Delay(45).Interval(interval).Samples(samples).Image()));

    const LoggerRecord& record = Record();
    ASSERT_EQ(record.SampleCount, 65520);
    // The header's start of 10:30:00 plus the delay of 45 seconds.
    const QDateTime start(QDate(2024, 3, 15), QTime(10, 30, 45));
    // Every 997th sample keeps the test quick; the steps end at 64805, so the last sample gets its
    // own check below.
    for (size_t k = 0; k < samples.size(); k += 997)
        ASSERT_EQ(record.Series.Times[k],
                  OleDate::FromDateTime(start.addSecs(static_cast<qint64>(k) * interval)))
            << k;
    EXPECT_EQ(record.Series.Times.back(), OleDate::FromDateTime(start.addSecs(65519 * interval)));
    EXPECT_EQ(record.Series.Times.back().Time().msec(), 0);
}

TEST_F(ConvTest, LinesHoldTheRoundedExtremesFromFirstToLastTime) {
    Prepare(Type40, kMarker);
    // 20.25 stored as 20.3 (halves away from zero on the decimal value); -0.5 the lowest.
    const std::string image =
        NewImage(Type40).Flags(0x01).Samples({0x14, 0x40, 0xFF, 0x80, 0x10, 0x00}).Image();
    ASSERT_TRUE(Convert(Type40, image));

    const LoggerRecord& record = Record();
    EXPECT_EQ(record.Series.Values, (std::vector<double>{20.3, -0.5, 16.0}));
    // SeriesX is the minimum line and SeriesY the maximum line. Each has two points, at the first
    // and last sample time, wherever the extreme itself lies: here the minimum is the middle
    // sample.
    EXPECT_EQ(record.SeriesX.Values, (std::vector<double>{-0.5, -0.5}));
    EXPECT_EQ(record.SeriesY.Values, (std::vector<double>{20.3, 20.3}));
    const std::vector<OleDate> span{At(2024, 3, 15, 10, 30, 0), At(2024, 3, 15, 10, 32, 0)};
    EXPECT_EQ(record.SeriesX.Times, span);
    EXPECT_EQ(record.SeriesY.Times, span);
    EXPECT_EQ(record.IndexOffset, 0);
    EXPECT_EQ(record.SampleWidth, 2);
}

TEST_F(ConvTest, LinesOfAConstantSeriesHoldTheConstant) {
    Prepare(Type30, kMarker);
    ASSERT_TRUE(Convert(Type30, NewImage(Type30).Samples({9, 9, 9, 9}).Image()));
    // Type 3.0 stores a count plus one, so the byte 9 reads as 8.
    EXPECT_EQ(Record().SeriesX.Values, (std::vector<double>{8, 8}));
    EXPECT_EQ(Record().SeriesY.Values, (std::vector<double>{8, 8}));
    EXPECT_EQ(Record().SeriesY.Times.back(), At(2024, 3, 15, 10, 33, 0));
}

TEST(ConvPercent, HalvesGoToTheEvenNeighbourAndStayWithin0To100) {
    struct Case {
        int32_t Total, Current;
        int Percent;
    };
    // 5, 15, 25 and 35 of 1000 are 0.5, 1.5, 2.5 and 3.5 percent and give 0, 2, 2 and 4. A
    // position past the total or below zero is clamped.
    for (const Case& c : {Case{1000, 5, 0}, Case{1000, 15, 2}, Case{1000, 25, 2}, Case{1000, 35, 4},
                          Case{1000, 1000, 100}, Case{10, 11, 100}, Case{10, -3, 0}, Case{3, 1, 33}})
        EXPECT_EQ(ConvPercent(c.Total, c.Current), c.Percent) << c.Total << " " << c.Current;
}

// The work window shows whole percents: one event (and one pass of the UI's
// events) per change of the percent, and one at the last sample.
TEST_F(ConvTest, ProgressIsRaisedWhenThePercentChanges) {
    Prepare(Type15, kMarker);
    ASSERT_TRUE(Convert(Type15, NewImage(Type15).Samples(std::string(65520, '\x28')).Image()));

    // 101 events for the percents 0 to 100, plus one for the last sample, which repeats 100. A
    // sample is far less than one percent here, so no percent is skipped.
    ASSERT_EQ(events_.size(), 102u);
    for (size_t i = 0; i < events_.size(); ++i) {
        EXPECT_EQ(events_[i].Percent, std::min<size_t>(i, 100));
        EXPECT_EQ(events_[i].Status, 16);
        EXPECT_EQ(events_[i].Text, QStringLiteral("A1B2C3"));
    }
    EXPECT_EQ(clock_.EventDispatches(), 102);
}

TEST_F(ConvTest, ProgressOfWideSamplesEndsAtTheLastSamplesPosition) {
    Prepare(Type40, kMarker);
    // Two samples, usable length 4: positions 1 and 3 give 25 % and 75 %.
    ASSERT_TRUE(Convert(Type40, NewImage(Type40).Flags(0x01).Samples({1, 0, 1, 0}).Image()));
    ASSERT_EQ(events_.size(), 2u);
    EXPECT_EQ(events_[0].Percent, 25);
    EXPECT_EQ(events_[1].Percent, 75);
}

TEST_F(ConvTest, LastSampleIsReportedEvenWithoutAChange) {
    Prepare(Type15, kMarker);
    // 1000 samples: 100 % from position 995 on, and again at the last.
    ASSERT_TRUE(Convert(Type15, NewImage(Type15).Samples(std::string(1000, '\x28')).Image()));
    ASSERT_GE(events_.size(), 2u);
    // Position 995 is 99.5 percent, which rounds to the even 100. The last sample then raises 100
    // once more.
    EXPECT_EQ(events_[events_.size() - 2].Percent, 100);
    EXPECT_EQ(events_.back().Percent, 100);
}

} // namespace
} // namespace data_tests
