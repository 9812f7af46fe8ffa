// The converter of the event temperature logger (type 4.5): a stream of
// temperature units and event records whose times set the time axis, and the
// free text before the stream.
#include "ConvFixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace data_tests {
namespace {

// Prepare gets these two bytes as the end marker, and the tests append them to a stream to close
// it.
const std::string kEnd = Bytes({0xFF, 0xFF});

// An event record: code, 2, then second, minute, hour, day, month, year in BCD.
std::string Event45(int code, int hour, int minute, int day = 5) {
    // Seconds stay 0 and the date stays in March 2008, so a caller varies code, day, hour and
    // minute. The result is 8 bytes, the length of four temperature units.
    return Bytes({code, 0x02, 0x00, Bcd(minute), Bcd(hour), Bcd(day), 0x03, 0x08});
}

class EventConverter : public ConvTest {
protected:
    // The converter looks up event names in "Events.txt" under AppPath, so a small table is put
    // into a temporary folder before each test. The QFile closes when SetUp returns, which puts
    // the text on disk before a conversion reads it.
    void SetUp() override {
        ConvTest::SetUp();
        modGlobal.AppPath = folder.path();
        QFile file(folder.filePath(QStringLiteral("Events.txt")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("1\tStart\r\n7\tDoor\r\n51\tEnd\r\n");
    }
    // 0xFF at byte 48 ends the free text at once, so streams built on this image have an empty
    // ChargeText.
    ImageBuilder Image45() { return NewImage(Type45).Bytes(48, {0xFF}); }
    bool ConvertStream(const std::string& stream, const char* format = "0.0") {
        return ConvertImage(Image45().Samples(stream).Image(), format);
    }
    // The format is set after Prepare and before Convert, because the expected values are rounded
    // to its decimals: 0x14 0xF8 is 20.96875 and comes out as 20.97 with "0.00".
    bool ConvertImage(const std::string& image, const char* format = "0.0") {
        Prepare(Type45, kEnd);
        Record().NumberFormat = QString::fromLatin1(format);
        return Convert(Type45, image);
    }
    QTemporaryDir folder;
};

TEST_F(EventConverter, EventsSetTheTimeAxisAndCloseWithTheLastSample) {
    // 0x15 0x80 is 21 + 128/256 = 21.5, and 0x16 0x00 is 22.0. The event gives the first sample
    // its time, and the next one follows a minute later.
    ASSERT_TRUE(ConvertStream(Event45(1, 12, 0) + Bytes({0x15, 0x80, 0x16, 0x00}) + kEnd));
    const LoggerRecord& r = Record();
    EXPECT_EQ(r.Series.Values, (std::vector<double>{21.5, 22.0}));
    EXPECT_EQ(r.Series.Times, (std::vector<OleDate>{At(2008, 3, 5, 12, 0, 0), At(2008, 3, 5, 12, 1, 0)}));
    // The stream holds one event record; the second entry, code 51, is added by the converter at
    // the time of the last sample.
    ASSERT_EQ(r.Series.EventCount, 2);
    EXPECT_EQ(r.Series.Events[0].Code, 1);
    EXPECT_EQ(r.Series.Events[0].Name, QStringLiteral("Start"));
    EXPECT_EQ(r.Series.Events[1].Code, 51);
    EXPECT_EQ(r.Series.Events[1].Name, QStringLiteral("End"));
    EXPECT_EQ(r.Series.EventTimes,
              (std::vector<OleDate>{At(2008, 3, 5, 12, 0, 0), At(2008, 3, 5, 12, 1, 0)}));
    // Both events sit at 20.5, one below the lowest sample, 21.5.
    EXPECT_EQ(r.Series.EventValues, (std::vector<double>{20.5, 20.5}));
    // Both points of the lines, as every converter sets them.
    EXPECT_EQ(r.SeriesX.Values, (std::vector<double>{21.5, 21.5}));
    EXPECT_EQ(r.SeriesY.Values, (std::vector<double>{22.0, 22.0}));
    // This comparison holds because the two events lie on the first and the last sample, which are
    // also the end points of the line.
    EXPECT_EQ(r.SeriesX.Times, r.Series.EventTimes);
    EXPECT_EQ(r.SampleCount, 2); // the event record is no sample
    EXPECT_EQ(r.SampleWidth, 2);
}

TEST_F(EventConverter, SamplesBeforeTheFirstEventCountFromTheZeroDateAndAnEventResetsTheAxis) {
    // Two samples of 16.0 come before the event and one of 17.0 after it. Without a time of their
    // own the first two start at 1899-12-30, day zero of an OLE date, and the third takes the 9:30
    // of the event.
    ASSERT_TRUE(
        ConvertStream(Bytes({0x10, 0x00, 0x10, 0x00}) + Event45(7, 9, 30, 6) + Bytes({0x11, 0x00}) + kEnd));
    EXPECT_EQ(Record().Series.Times,
              (std::vector<OleDate>{At(1899, 12, 30, 0, 0, 0), At(1899, 12, 30, 0, 1, 0),
                                    At(2008, 3, 6, 9, 30, 0)}));
    EXPECT_EQ(Record().Series.Events[0].Name, QStringLiteral("Door"));
    EXPECT_EQ(Record().Series.EventValues, (std::vector<double>{15.0, 15.0}));
}

TEST_F(EventConverter, Temperatures) {
    // The first byte is whole degrees and the second is 1/256 degrees. 0xC8 is still 200, while
    // 0xC9 is 201 - 256 = -55. The fraction is added to negative degrees too: 0xFF 0x80 is -1 +
    // 0.5 = -0.5. 0x15 0x10 is 21.0625 and rounds to 21.1.
    ASSERT_TRUE(ConvertStream(Bytes({0xC8, 0x00, 0xC9, 0x00, 0xFF, 0x80, 0x15, 0x10}) + kEnd));
    EXPECT_EQ(Values(), (std::vector<double>{200.0, -55.0, -0.5, 21.1}));
}

TEST_F(EventConverter, SpikeRepair) {
    struct Case {
        const char* Name;
        std::string Stream;
        const char* Format;
        std::vector<double> Values;
    };
    // In the first case 21.0 between values of 20.5 is replaced by its predecessor. A predecessor
    // with the fraction 0xF8 leaves the 21.0 alone, and so does a place among the last two
    // samples. In the last case 0x04 0x00 follows the date bytes 0x03 0x08, so 4.0 becomes 3.03,
    // shown as 3.0.
    const Case cases[] = {
        {"repaired",
         Bytes({0x14, 0x80, 0x15, 0x00, 0x14, 0x80, 0x14, 0x80, 0x14, 0x80}),
         "0.0",
         {20.5, 20.5, 20.5, 20.5, 20.5}},
        {"0xF8 before",
         Bytes({0x14, 0xF8, 0x15, 0x00, 0x14, 0xF8, 0x14, 0xF8, 0x14, 0xF8}),
         "0.00",
         {20.97, 21.0, 20.97, 20.97, 20.97}},
        {"one of the last two",
         Bytes({0x14, 0x80, 0x14, 0x80, 0x15, 0x00, 0x14, 0x80}),
         "0.0",
         {20.5, 20.5, 21.0, 20.5}},
        // The month and year bytes of an event record are the unit before.
        {"after an event",
         Event45(1, 12, 0) + Bytes({0x04, 0x00, 0x03, 0x08, 0x03, 0x08}),
         "0.0",
         {3.0, 3.0, 3.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(ConvertStream(c.Stream + kEnd, c.Format));
        EXPECT_EQ(Values(), c.Values);
    }
}

TEST_F(EventConverter, TheFreeTextEndsAtTheFirst0xFF) {
    // The text starts at byte 48. 0xE4 becomes "ä", the tab is kept, and the "x" behind 0xFF must
    // not appear.
    ASSERT_TRUE(ConvertImage(NewImage(Type45)
                                 .Samples(Bytes({0x10, 0x00}) + kEnd)
                                 .Bytes(48, {'C', 'h', '\t', 0xE4, 0xFF, 'x'})
                                 .Image()));
    EXPECT_EQ(Record().ChargeText, QStringLiteral("Ch\t\u00E4"));
    ASSERT_TRUE(ConvertStream(Bytes({0x10, 0x00}) + kEnd));
    EXPECT_TRUE(Record().ChargeText.isEmpty());
    std::string noEnd = NewImage(Type45).Samples(Bytes({0x10, 0x00}) + kEnd).Image();
    // With no 0xFF up to byte 1023 the text stops at byte 1024 instead of running on: 1024 - 48 =
    // 976 characters.
    std::fill(noEnd.begin() + 48, noEnd.begin() + 1024, 'a');
    ASSERT_TRUE(ConvertImage(noEnd));
    EXPECT_EQ(Record().ChargeText, QString(976, u'a'));
}

TEST_F(EventConverter, ImagesWithoutASampleAndRefusals) {
    // Event records only, or the marker first: no data.
    for (const std::string& stream : {Event45(1, 12, 0) + kEnd, kEnd}) {
        // Setting another state first shows that StateNoData comes from this pass and is not left
        // over from the one before. The conversion still returns true: an empty logger is no
        // refusal.
        Record().State = LoggerState::StateRead;
        ASSERT_TRUE(ConvertStream(stream));
        EXPECT_EQ(Record().State, LoggerState::StateNoData);
        EXPECT_EQ(Record().Series.EventCount, 0);
        EXPECT_TRUE(Record().Series.Values.empty());
    }
    // A marker across two units ends the stream there; the odd byte is dropped.
    ASSERT_TRUE(ConvertStream(Bytes({0x14, 0x80, 0x15, 0xFF, 0xFF})));
    EXPECT_EQ(Values(), std::vector<double>{20.5});
    // An image one byte short of 1024 is refused.
    EXPECT_FALSE(ConvertImage(Image45().Image().substr(0, 1023)));
    std::string badTime = Event45(1, 12, 0);
    // 0x1A in the seconds is no BCD number, as its low digit is 10, so the whole conversion fails.
    badTime[2] = '\x1A';
    EXPECT_FALSE(ConvertStream(badTime + Bytes({0x10, 0x00}) + kEnd));
    // The record is cut to 6 of its 8 bytes, so the end marker stands where month and year belong.
    EXPECT_FALSE(ConvertStream(Bytes({0x10, 0x00}) + Event45(1, 12, 0).substr(0, 6) + kEnd));
}

} // namespace
} // namespace data_tests
