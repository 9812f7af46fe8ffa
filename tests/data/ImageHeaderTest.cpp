// The common header: start date and layouts, delay and interval counters, the
// switched-off marker and the name, through the converters that read them.
#include "ConvFixture.h"

namespace data_tests {
namespace {

using data_tests::PrintTo;

// The sample bytes used below, 0x10 and 0x28, do not contain 0xFF, so the marker cannot end the
// data early.
const std::string kMarker = Bytes({0xFF, 0xFF});

// The bytes stand in the order day, month, year, hour, minute, second, each with two decimal
// digits.
struct DateCase {
    const char* Name;
    std::vector<int> Bytes0To5;
    std::optional<LoggerTime> Start; // nothing: refused
};

class StartDate : public ConvTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(StartDate, FromTheBcdBytesOfLayoutA) {
    const DateCase& c = GetParam();
    ImageBuilder image = NewImage(Type15);
    image.Bytes(0, c.Bytes0To5);
    Prepare(Type15, kMarker);
    // Taken after Prepare, so that a refused image can be shown to leave the record's count as it
    // was.
    const int32_t countBefore = Record().SampleCount;

    const bool taken = Convert(Type15, image.Samples({0x28}).Image());

    EXPECT_EQ(taken, c.Start.has_value());
    if (c.Start)
        EXPECT_EQ(Record().Series.Times.at(0), At(*c.Start));
    else
        EXPECT_EQ(Record().SampleCount, countBefore);
}

// Bit 7 is dropped before the digits are read: year 0x99 becomes 0x19, so 19, and month 0x92
// becomes 0x12, so December. In 0x7A and 0x1A the low digit is above 9. The other refused cases
// have proper digits but name no real date or time, such as 31 February or hour 24.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartDate,
    ::testing::Values(
        DateCase{"Year11", {0x15, 0x03, 0x11, 0x10, 0x30, 0x00}, LoggerTime{15, 3, 11, 10, 30, 0}},
        DateCase{"Year79", {0x15, 0x03, 0x79, 0x10, 0x30, 0x00}, LoggerTime{15, 3, 79, 10, 30, 0}},
        DateCase{"Bit7IgnoredInYear", {0x15, 0x03, 0x99, 0x10, 0x30, 0x00}, LoggerTime{15, 3, 19, 10, 30, 0}},
        DateCase{
            "Bit7IgnoredInMonth", {0x15, 0x92, 0x24, 0x23, 0x59, 0x59}, LoggerTime{15, 12, 24, 23, 59, 59}},
        DateCase{"YearNotBcd", {0x15, 0x03, 0x7A, 0x10, 0x30, 0x00}, std::nullopt},
        DateCase{"MonthNotBcd", {0x15, 0x1A, 0x24, 0x10, 0x30, 0x00}, std::nullopt},
        DateCase{"DayZero", {0x00, 0x03, 0x24, 0x10, 0x30, 0x00}, std::nullopt},
        DateCase{"February31", {0x31, 0x02, 0x24, 0x10, 0x30, 0x00}, std::nullopt},
        DateCase{"Hour24", {0x15, 0x03, 0x24, 0x24, 0x00, 0x00}, std::nullopt},
        DateCase{
            "February29InLeapYear", {0x29, 0x02, 0x24, 0x00, 0x00, 0x00}, LoggerTime{29, 2, 24, 0, 0, 0}}),
    CaseName);

// Shared by two suites; the switched-off cases leave Start at its default because that test does
// not look at it.
struct LayoutCase {
    const char* Name;
    const TypeSetup* Type;
    int Flags;
    LoggerTime Start;
};

class StartLayout : public ConvTest, public ::testing::WithParamInterface<LayoutCase> {};

// Layout A: 15.03.2024 10:30:00 plus 90 s delay; layout B: 01.02.2025 08:09:10.
TEST_P(StartLayout, ChosenByBit3OfTheFlagByte) {
    const LayoutCase& c = GetParam();
    ImageBuilder image = NewImage(*c.Type);
    // The delay is set in every case, so a layout B start that wrongly included it would come out
    // 90 s late.
    image.Delay(90).Flags(c.Flags);
    // The layout B date takes bytes 32 to 37. A header with DataStart of 38 or less ends before
    // byte 37, and StartB would throw on it.
    if (c.Type->DataStart > 38)
        image.StartB({1, 2, 25, 8, 9, 10});
    Prepare(*c.Type, kMarker);

    ASSERT_TRUE(Convert(*c.Type, image.Samples({0x10, 0x10}).Image()));

    EXPECT_EQ(Record().Series.Times.at(0), At(c.Start));
}

// 10:30:00 plus the 90 s delay gives 10:31:30. The layout B time equals the stored bytes, without
// the delay.
const LoggerTime kLayoutA{15, 3, 24, 10, 31, 30};
const LoggerTime kLayoutB{1, 2, 25, 8, 9, 10};

INSTANTIATE_TEST_SUITE_P(Cases, StartLayout,
                         ::testing::Values(LayoutCase{"Type30A", &Type30, 0x00, kLayoutA},
                                           LayoutCase{"Type30B", &Type30, 0x08, kLayoutB},
                                           LayoutCase{"Type40A", &Type40, 0x00, kLayoutA},
                                           LayoutCase{"Type40B", &Type40, 0x08, kLayoutB},
                                           LayoutCase{"Type40BTwoByte", &Type40, 0x09, kLayoutB},
                                           LayoutCase{"Type15IgnoresBit3", &Type15, 0x08, kLayoutA}),
                         CaseName);

TEST_F(ConvTest, LayoutBWithAnAllZeroDateIsRefused) {
    Prepare(Type30, kMarker);
    ImageBuilder image = NewImage(Type30);
    // Bytes 0 to 5 still hold the valid default start, so the refusal shows that layout A does not
    // step in when the layout B date is no date.
    image.Flags(0x08).StartB({0, 0, 0, 0, 0, 0});
    EXPECT_FALSE(Convert(Type30, image.Samples({0x10}).Image()));
}

// Bytes 6 to 8 are the delay and 9 to 11 the interval. For type 3.0 the interval ends at byte 10,
// and byte 11 must have no effect.
struct CounterCase {
    const char* Name;
    const TypeSetup* Type;
    std::vector<int> Bytes6To11;
    int64_t DelaySeconds;
    int64_t IntervalSeconds;
};

class StoredCounters : public ConvTest, public ::testing::WithParamInterface<CounterCase> {};

TEST_P(StoredCounters, LeadingBytesReadOneLower) {
    const CounterCase& c = GetParam();
    ImageBuilder image = NewImage(*c.Type);
    image.Bytes(6, c.Bytes6To11);
    Prepare(*c.Type, kMarker);

    // Two samples are needed: the first time shows the delay, the step to the second shows the
    // interval.
    ASSERT_TRUE(Convert(*c.Type, image.Samples({0x10, 0x10}).Image()));

    const LoggerRecord& record = Record();
    const int64_t start = SampleClock::SecondsOf(At(2024, 3, 15, 10, 30, 0));
    EXPECT_EQ(record.Series.Times.at(0), SampleClock::TimeOf(start + c.DelaySeconds));
    EXPECT_EQ(record.Series.Times.at(1), SampleClock::TimeOf(start + c.DelaySeconds + c.IntervalSeconds));
    EXPECT_EQ(record.SampleInterval, OleDate::FromSeconds(static_cast<double>(c.IntervalSeconds)));
}

// Each leading byte loses one, modulo 256, and the last is taken as it is. 01 02 05 reads 00 01
// 05, so 261 s, and 02 01 00 reads 01 00 00, so 65536 s. A leading 00 reads FF: 00 01 00 is
// 0xFF0000, so 16711680 s, and the two bytes 00 00 are 0xFF00, so 65280 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredCounters,
    ::testing::Values(
        CounterCase{"Minute", &Type40, {0x01, 0x01, 0x00, 0x01, 0x01, 0x3C}, 0, 60},
        CounterCase{"ZeroReadsFF", &Type40, {0x00, 0x01, 0x00, 0x00, 0x00, 0x00}, 16711680, 16776960},
        CounterCase{"LowByteAsIs", &Type15, {0x01, 0x02, 0x05, 0x02, 0x01, 0x00}, 261, 65536},
        CounterCase{"TwoByteMinute", &Type30, {0x01, 0x01, 0x00, 0x01, 0x3C, 0x77}, 0, 60},
        CounterCase{"TwoByteLowZero", &Type30, {0x01, 0x01, 0x00, 0x02, 0x00, 0x00}, 0, 256},
        CounterCase{"TwoByteZeroReadsFF", &Type30, {0x01, 0x01, 0x00, 0x00, 0x00, 0xFF}, 0, 65280}),
    CaseName);

class SwitchedOff : public ConvTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(SwitchedOff, GivesState4AndLeavesTheRestAlone) {
    const LayoutCase& c = GetParam();
    ImageBuilder image = NewImage(*c.Type);
    // The image carries a name that differs from the record's, so a converter that read on past
    // the mark would be noticed.
    image.SwitchedOff().Flags(c.Flags).Name("Fresh name");
    // The layout B date has to be a real one where bit 3 is set, because the mark does not excuse
    // a bad date.
    if (c.Type->DataStart > 38)
        image.StartB({1, 2, 25, 8, 9, 10});
    Prepare(*c.Type, kMarker);
    LoggerRecord& record = Record();
    record.LoggerName = QStringLiteral("Old name");
    const int32_t countBefore = record.SampleCount;

    // A switched-off logger counts as a successful conversion although no sample is taken over.
    EXPECT_TRUE(Convert(*c.Type, image.Samples({0x10, 0x10}).Image()));

    EXPECT_EQ(record.State, LoggerState::StateSwitchedOff);
    EXPECT_EQ(record.LoggerName, QStringLiteral("Old name"));
    EXPECT_EQ(record.SampleCount, countBefore);
    EXPECT_TRUE(record.Series.Times.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SwitchedOff,
                         ::testing::Values(LayoutCase{"Type15", &Type15, 0x00, {}},
                                           LayoutCase{"Type30A", &Type30, 0x00, {}},
                                           LayoutCase{"Type30B", &Type30, 0x08, {}},
                                           LayoutCase{"Type40A", &Type40, 0x00, {}},
                                           LayoutCase{"Type40B", &Type40, 0x09, {}}),
                         CaseName);

TEST_F(ConvTest, SwitchedOffWithABadDateIsRefused) {
    Prepare(Type40, kMarker);
    ImageBuilder image = NewImage(Type40);
    // Day 0 is no date. The start is checked even when the mark is set, and a refusal must not
    // leave the switched-off state behind.
    image.SwitchedOff().Byte(0, 0x00);
    EXPECT_FALSE(Convert(Type40, image.Samples({0x10}).Image()));
    EXPECT_NE(Record().State, LoggerState::StateSwitchedOff);
}

TEST_F(ConvTest, NameIsWindows1252WithoutTheBlanksAround) {
    Prepare(Type15, kMarker);
    // In Windows-1252 0xFC is the u with two dots and 0x80 the euro sign. The ten characters are
    // padded with five blanks; these and the two in front go, the inner ones stay. The escape \xFC
    // ends at the h, which is no hex digit; a letter from a to f there would be read into it.
    ASSERT_TRUE(Convert(Type15, NewImage(Type15).Name("  K\xFChl \x80 1").Samples({0x10}).Image()));
    EXPECT_EQ(Record().LoggerName, QString::fromUtf8("K\u00FChl \u20AC 1"));
}

} // namespace
} // namespace data_tests
