// The converters of the counting loggers: pulses per interval times the
// factor and the running counter (types 9.3 and 3.1), a vehicle's events and
// km readings (type 9.0).
#include "ConvFixture.h"

#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

namespace data_tests {

const std::string kMarker = Bytes({0xFF, 0xFF});

namespace {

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

namespace data_tests {
namespace {

// A 9.0 event record: day, month, year, hour, minute, second, pulses, flags, code.
std::string Record90(int minute, uint32_t pulses, int flags, int code = 1) {
    return Bytes({0x05, 0x03, 0x24, 0x12, Bcd(minute), 0x00, static_cast<int>(pulses >> 24),
                  static_cast<int>(pulses >> 16 & 0xFF), static_cast<int>(pulses >> 8 & 0xFF),
                  static_cast<int>(pulses & 0xFF), flags, code});
}

class VehicleConverter : public ConvTest {
protected:
    void SetUp() override {
        ConvTest::SetUp();
        modGlobal.AppPath = folder.path();
        QFile file(folder.filePath(QStringLiteral("Events.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1\tDriver Anna\r\n2\tDriver Ben\r\n");
    }
    bool ConvertRecords(const std::string& records, std::vector<double> calValues = {0, 100, 0, 0, 0.5}) {
        Prepare(Type90, kMarker);
        Record().CalValues = std::move(calValues);
        return Convert(Type90, NewImage(Type90).Name("Van 2").Samples(records + kMarker).Image());
    }
    QTemporaryDir folder;
};

TEST_F(VehicleConverter, IgnitionStepsEventsAndKm) {
    // on on, then off, then off: 0 5, 0 5, 5 0, 0
    ASSERT_TRUE(ConvertRecords(Record90(0, 1000, 0x80) + Record90(1, 2000, 0x90, 2) +
                               Record90(2, 25000, 0x00, 9) + Record90(3, 25000, 0x00)));
    const LoggerRecord& r = Record();
    EXPECT_EQ(r.Series.Values, (std::vector<double>{0, 5, 0, 5, 5, 0, 0}));
    EXPECT_EQ(r.Series.IntValues, (std::vector<int32_t>{0, 0, 1, 1, 2, 2, 3}));
    EXPECT_EQ(r.SampleCount, 7);
    EXPECT_EQ(r.Series.Times[2], At(2024, 3, 5, 12, 1, 0));
    ASSERT_EQ(r.Series.EventCount, 4);
    // pulses x 0.5 m / 1000 + 100 km, halves away from zero: 100.5 gives 101, 112.5 gives 113
    EXPECT_EQ(r.Series.EventValues, (std::vector<double>{101, 101, 113, 113}));
    EXPECT_EQ(r.Series.Events[0].Name, QStringLiteral("Driver Anna"));
    EXPECT_EQ(r.Series.Events[1].Name, QStringLiteral("Driver Ben"));
    EXPECT_EQ(r.Series.Events[1].Flags, 0x90);
    EXPECT_EQ(r.Series.Events[2].Name, QString()); // a code missing from the table
    EXPECT_EQ(r.Series.Events[2].Code, 9);
    EXPECT_EQ(r.LoggerName, QStringLiteral("Van 2"));
}

TEST_F(VehicleConverter, RecordsThatEndOrRefuseTheData) {
    // A count of 2^31 and more is a count too.
    ASSERT_TRUE(ConvertRecords(Record90(0, 0x80000000u, 0x00), {0, 0, 0, 0, 1.0}));
    EXPECT_EQ(Record().Series.EventValues, std::vector<double>{2147484.0});
    // The marker pair inside a record's count ends the data there.
    ASSERT_TRUE(ConvertRecords(Record90(0, 10, 0x00) + Record90(1, 0x00FFFF00, 0x00)));
    EXPECT_EQ(Record().Series.EventCount, 1);
    // Less than one whole record is no data.
    Record().State = LoggerState::StateRead;
    ASSERT_TRUE(ConvertRecords(Record90(0, 10, 0x00).substr(0, 11)));
    EXPECT_EQ(Record().State, LoggerState::StateNoData);
    // 0x9A masks to 0x1A: no decimal digits.
    EXPECT_FALSE(ConvertRecords(Record90(0, 10, 0x00) + Bytes({0x9A}) + Record90(1, 10, 0x00).substr(1)));
}

} // namespace
} // namespace data_tests
