// The converter of the pulse-counting loggers (types 9.3 and 3.1): pulses per
// interval times the factor, and the running counter.
#include "ConvFixture.h"

#include "TestSupport.h"

namespace data_tests {
namespace {

const std::string kMarker = Bytes({0xFF, 0xFF});

class CounterConverter : public ConvTest {
protected:
    // An image with the counter at 48 to 51 and the samples from 80.
    std::string Image(uint32_t counter, const std::string& samples) {
        return NewImage(Type93)
            .Bytes(48, {static_cast<int>(counter >> 24), static_cast<int>(counter >> 16 & 0xFF),
                        static_cast<int>(counter >> 8 & 0xFF), static_cast<int>(counter & 0xFF)})
            .Samples(samples)
            .Image();
    }
    bool ConvertWith(double factor, const char* format, const std::string& image) {
        Prepare(Type93, kMarker, factor);
        Record().NumberFormat = QString::fromLatin1(format);
        return Convert(Type93, image);
    }
    testing_support::RecordingMessageBoxes boxes;
};

TEST_F(CounterConverter, PulsesTimesTheFactorRoundedToTheDecimals) {
    ASSERT_TRUE(ConvertWith(0.5, "0.0", Image(0, Bytes({0x01, 0x2C, 0x00, 0x03, 0xFF}) + kMarker)));
    EXPECT_EQ(Values(), (std::vector<double>{150.0, 1.5})); // the odd byte before the marker is no sample
    ASSERT_TRUE(ConvertWith(0.1, "0.0", Image(0, Bytes({0x00, 0x03}) + kMarker)));
    EXPECT_EQ(Values(), std::vector<double>{0.3}); // exactly, not 0.30000000000000004
    ASSERT_TRUE(ConvertWith(1.0, "0", Image(0, Bytes({0x12, 0x34, 0x12, 0x34}) + kMarker)));
    EXPECT_EQ(Record().SeriesX.Values, (std::vector<double>{4660, 4660}));
    EXPECT_EQ(Record().SeriesY.Values, (std::vector<double>{4660, 4660}));
    EXPECT_EQ(Record().Series.Times,
              (std::vector<OleDate>{At(2024, 3, 15, 10, 30, 0), At(2024, 3, 15, 10, 31, 0)}));
}

TEST_F(CounterConverter, TheCounterReadingIsSetEvenWithoutASample) {
    ASSERT_TRUE(ConvertWith(0.1, "0.0", Image(0x00010000, kMarker)));
    EXPECT_EQ(Record().State, LoggerState::StateNoData);
    EXPECT_DOUBLE_EQ(Record().CounterReading, 6553.6); // not rounded
    // Counts of 2^31 and more are counts too.
    ASSERT_TRUE(ConvertWith(1.0, "0", Image(0x80000000u, kMarker)));
    EXPECT_EQ(Record().CounterReading, 2147483648.0);
}

TEST_F(CounterConverter, ASwitchedOffLoggerWritesNothingElseAndRefusalsShowNoBox) {
    Record().CounterReading = 7;
    ASSERT_TRUE(
        ConvertWith(1.0, "0", NewImage(Type93).SwitchedOff().Name("Meter").Samples(Bytes({0, 1})).Image()));
    EXPECT_EQ(Record().State, LoggerState::StateSwitchedOff);
    EXPECT_EQ(Record().CounterReading, 7);
    EXPECT_TRUE(Record().LoggerName.isEmpty());
    EXPECT_FALSE(ConvertWith(1.0, "0", NewImage(Type93).Image().substr(0, 79)));
    EXPECT_FALSE(ConvertWith(1.0, "0", NewImage(Type93).Byte(0, 0x3A).Image()));
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace
} // namespace data_tests
