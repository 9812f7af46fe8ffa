/*
 * Cuts a period out of a measurement file and checks the bytes that result. The first tests call
 * CutMeasurementFile on byte strings built by Source together with a hand-filled LoggerRecord, so
 * the two must agree on type, DataStart and sample count. Records with a fixed interval are cut by
 * positions worked out from SampleInterval, type 6.2 record by record through Series.Times. The
 * later tests go through Export: a record and its source file are set up, the export runs, then
 * the boxes shown and the files left behind are compared. The last test opens the cut file again
 * as a logger.
 */
#include "ExportFixture.h"

#include "ImageBuilder.h"
#include "MeasurementFiles.h"

#include "core/LoggerTable.h"
#include "core/LoggerTypes.h"
#include "core/SampleClock.h"
#include "ui/works/Mv2Cut.h"

#include <QFileInfo>
#include <QPushButton>

namespace works_tests {
namespace {

using namespace LoggerType;
using data_tests::Bytes;

const QString kMv2 = QStringLiteral("MV2");
// Bytes before the image: 6 for ID, type byte and marker, then 14 for two times of 7 bytes, the
// start and the end of the period.
constexpr size_t kHeader = 20;

OleDate Time(int year, int month, int day, int hour, int minute, int second = 0) {
    return OleDate::FromDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// A measurement file: ID A1B2C3, the type byte, end marker A0 00, no times,
// an image header of dataStart - 1 bytes with flags in its byte 13, then the samples.
std::string Source(int typeByte, int32_t dataStart, const std::string& samples, int flags = 0) {
    // dataStart counts from 1, so 49 leaves 48 header bytes and puts the first sample at file
    // offset 20 + 48 = 68. It must be at least 15, or byte 13 set below would lie outside the
    // string.
    std::string image(static_cast<size_t>(dataStart - 1), '\x11');
    image[13] = static_cast<char>(flags);
    return Bytes({0xA1, 0xB2, 0xC3, typeByte, 0xA0, 0x00}) + std::string(14, '\0') + image + samples;
}

// Sample k has the value k, so the bytes of a cut tell which samples were taken. The value wraps
// to 0 after 255.
std::string Counting(int count) {
    std::string bytes;
    for (int k = 0; k < count; ++k)
        bytes += static_cast<char>(k);
    return bytes;
}

// A record cut by interval: one byte per sample, a minute apart from 12:00.
LoggerRecord ByInterval(float type, int samples) {
    LoggerRecord r;
    r.LoggerVersion = type;
    r.DataStart = 49;
    r.SampleWidth = 1;
    r.SampleInterval = OleDate::FromSeconds(60);
    r.SampleCount = samples;
    // Times are built from whole seconds, which keeps rounding of fractional days from adding up
    // over a long series. Sample 125, for example, is exactly 14:05.
    const int64_t first = SampleClock::SecondsOf(Time(2011, 3, 31, 12, 0));
    for (int k = 0; k < samples; ++k)
        r.Series.Times.push_back(SampleClock::TimeOf(first + 60 * k));
    return r;
}

// Ends a cut by interval: the marker A0 00, then four FF bytes. A cut by records ends with the
// four FF bytes alone.
const std::string kMarkerAndEnd = Bytes({0xA0, 0x00, 0xFF, 0xFF, 0xFF, 0xFF});

TEST(Mv2Cut, TheHeaderCarriesThePeriodAndTheImageStartsASecondBeforeIt) {
    const LoggerRecord r = ByInterval(V42, 300);
    // Counting(255) stops at FE and the second run starts again at 0, so none of the 300 sample
    // bytes is FF, the byte that ends a file.
    const std::string file = CutMeasurementFile(Source(0x42, 49, Counting(255) + Counting(45), 0x0C), r,
                                                Time(2011, 3, 31, 14, 5), Time(2011, 3, 31, 16, 5));
    EXPECT_EQ(file.substr(0, 6), Bytes({0xA1, 0xB2, 0xC3, 0x42, 0xA0, 0x00}));
    // Each time is hour, minute, second, day, month in plain binary and the year in two bytes,
    // high byte first: 0E 05 00 is 14:05:00, 1F 03 is 31 March and 07 DB is 2011.
    EXPECT_EQ(file.substr(6, 14),
              Bytes({0x0E, 0x05, 0x00, 0x1F, 0x03, 0x07, 0xDB, 0x10, 0x05, 0x00, 0x1F, 0x03, 0x07, 0xDB}));
    // The image writes its start in decimal digits, not binary: 31 03 11, then 14 04 59, one
    // second before the 14:05:00 of the file header.
    EXPECT_EQ(file.substr(kHeader, 9), Bytes({0x31, 0x03, 0x11, 0x14, 0x04, 0x59, 0x01, 0x01, 0x01}));
    EXPECT_EQ(file[kHeader + 13], 0x04); // bit 3 cleared
    EXPECT_EQ(file.substr(file.size() - 6), kMarkerAndEnd);
}

TEST(Mv2Cut, ACutByIntervalKeepsTheSamplesOfThePeriodAndOneMore) {
    // The count comes from the length of the period, not from the samples that fall inside it.
    // From 12:10 to 13:10 is 60 intervals and one more, 61. From 11:50 to 12:02 is 12 and one
    // more, so 13 samples are kept from 12:00 on, although just three of them lie before or at
    // 12:02. The last case would want 61 from sample 90, but the source has 100, so 10 remain.
    struct Case {
        const char* what;
        OleDate from;
        OleDate to;
        int first; // the first sample kept
        int count;
    } const cases[] = {
        {"skips 10 and keeps 61", Time(2011, 3, 31, 12, 10), Time(2011, 3, 31, 13, 10), 10, 61},
        {"a start before the first sample skips none", Time(2011, 3, 31, 11, 50), Time(2011, 3, 31, 12, 2), 0,
         13},
        {"an end before the start keeps one", Time(2011, 3, 31, 12, 10), Time(2011, 3, 31, 12, 5), 10, 1},
        {"a period under half an interval keeps one", Time(2011, 3, 31, 12, 10),
         Time(2011, 3, 31, 12, 10, 29), 10, 1},
        {"the source's end keeps fewer", Time(2011, 3, 31, 13, 30), Time(2011, 3, 31, 14, 30), 90, 10},
    };
    const LoggerRecord r = ByInterval(V42, 100);
    const std::string source = Source(0x42, 49, Counting(100));
    for (const Case& c : cases) {
        const std::string file = CutMeasurementFile(source, r, c.from, c.to);
        // Compares through to the end of the file, so a sample too many or a missing end marker
        // fails as well.
        EXPECT_EQ(file.substr(kHeader + 48),
                  Counting(100).substr(static_cast<size_t>(c.first), static_cast<size_t>(c.count)) +
                      kMarkerAndEnd)
            << c.what;
    }
}

TEST(Mv2Cut, TheLayoutBitIsKeptOnlyForType15) {
    // Both sources carry flags 0C, bits 2 and 3. Type 1.5 keeps them, while 4.2 loses bit 3 and is
    // left with 04.
    for (const auto& [type, typeByte, flags] : {std::tuple{V15, 0x15, 0x0C}, std::tuple{V42, 0x42, 0x04}}) {
        const std::string file =
            CutMeasurementFile(Source(typeByte, 49, Counting(5), 0x0C), ByInterval(type, 5),
                               Time(2011, 3, 31, 12, 0), Time(2011, 3, 31, 12, 1));
        EXPECT_EQ(static_cast<uint8_t>(file[kHeader + 13]), flags) << type;
    }
}

// 6.2: records of 4 bytes, or 10 with a time stamp before the sample.
TEST(Mv2Cut, ACutByRecordsStampsAPlainFirstRecordAndDropsEqualTimes) {
    // A stamp is 80, then minute and hour in decimal digits, then the date. At(0) is 10:00, hence
    // 00 10 here and 03 10 in the record for At(3).
    const std::string stamped0 = Bytes({0x80, 0x00, 0x10, 0x14, 0x05, 0x24, 1, 1, 1, 1});
    const std::string plain1 = Bytes({2, 2, 2, 2});
    const std::string plain2 = Bytes({3, 3, 3, 3});
    const std::string plain3 = Bytes({4, 4, 4, 4});
    const std::string stamped4 = Bytes({0x80, 0x03, 0x10, 0x14, 0x05, 0x24, 5, 5, 5, 5});
    const std::string plain5 = Bytes({6, 6, 6, 6});
    LoggerRecord r;
    r.LoggerVersion = V62;
    r.DataStart = 81;
    r.SampleCount = 6;
    // One time per record, in file order. Records 1 and 2 share At(1), so the second of them is
    // the one to be dropped.
    r.Series.Times = {At(0), At(1), At(1), At(2), At(3), At(4)};
    const std::string source =
        Source(0x62, 81, stamped0 + plain1 + plain2 + plain3 + stamped4 + plain5) + Bytes({0xFF, 0xFF});
    const std::string end = Bytes({0xFF, 0xFF, 0xFF, 0xFF});

    // The period starts at record 1, which has no stamp of its own. The cut puts one for 10:01
    // before it, since otherwise its time could not be told once the stamped record 0 is gone.
    // Record 2 repeats the time and is left out; record 4 keeps the stamp it has.
    const std::string fromPlain = CutMeasurementFile(source, r, At(1), At(3));
    EXPECT_EQ(fromPlain.substr(kHeader + 80),
              Bytes({0x80, 0x01, 0x10, 0x14, 0x05, 0x24}) + plain1 + plain3 + stamped4 + end);
    // Here the first record kept is already stamped, so nothing is added. The end, At(9), lies
    // after the last record and the cut simply runs to record 5.
    const std::string fromStamped = CutMeasurementFile(source, r, At(3), At(9));
    EXPECT_EQ(fromStamped.substr(kHeader + 80), stamped4 + plain5 + end);
}

// ---- through the runner: refusals write nothing ----

class Mv2ExportTest : public ExportTest {
protected:
    // A 6.2 record over its source file: two stamped records.
    LoggerRecord& Records62(int32_t sampleCount) {
        LoggerRecord& r = Record(V62, 1);
        r.DataStart = 81;
        r.SampleCount = sampleCount;
        for (int k = 0; k < sampleCount; ++k)
            r.Series.Times.push_back(At(k));
        // The file holds two records whatever sampleCount says, so a caller asking for more gets a
        // table that disagrees with its file.
        const std::string record = Bytes({0x80, 0x00, 0x10, 0x14, 0x05, 0x24, 1, 1, 1, 1});
        Write(r.DataFile, Source(0x62, 81, record + record));
        return r;
    }
    QString Destination() const { return Path(QStringLiteral("cut.mv2")); }
};

TEST_F(Mv2ExportTest, RefusalsWriteNothing) {
    struct Case {
        const char* what;
        std::function<void(LoggerRecord&)> spoil;
        QString message; // the start of the one box shown
    } const cases[] = {
        {"a raw data file",
         [this](LoggerRecord& r) {
             // The raw file is written too, because a source that does not exist is refused
             // earlier with another message.
             r.DataFile = Path(QStringLiteral("A1B2C3.mvl"));
             Write(r.DataFile, "mvl");
         },
         QStringLiteral("Ausschnitte von \"*.mvl\" - Dateien sind nicht möglich.")},
        {"type 4.5", [](LoggerRecord& r) { r.LoggerVersion = V45; },
         QStringLiteral("Ausschnitte von Loggern des Typs 4,5 sind als Messdatei nicht möglich")},
        {"type 8.2", [](LoggerRecord& r) { r.LoggerVersion = V82; },
         QStringLiteral("Ausschnitte von Loggern des Typs 8,2")},
        {"a zero interval",
         [](LoggerRecord& r) {
             // The type changes as well, since the interval matters for a cut by interval and not
             // for the 6.2 record set up here.
             r.LoggerVersion = V42;
             r.SampleInterval = OleDate(0.0);
         },
         QStringLiteral("Fehler an der Position:221")},
        {"a series past its records", [](LoggerRecord& r) { r.SampleCount = 3; },
         QStringLiteral("Fehler an der Position:221")},
        {"a source shorter than its image header",
         [](LoggerRecord& r) { Write(r.DataFile, std::string(60, '\0')); },
         QStringLiteral("Fehler an der Position:221")},
    };
    for (const Case& c : cases) {
        modGlobal.Loggers.clear();
        LoggerRecord& r = Records62(2);
        // A third time is ready so that the case raising SampleCount to 3 fails for want of a
        // third record in the file, not for want of a time.
        r.Series.Times.resize(3, At(2));
        // Runs after the valid record is complete, so each case differs from it by the one thing
        // it spoils.
        c.spoil(r);
        boxes.Clear();
        Export(kMv2, Destination());
        ASSERT_EQ(Messages().size(), 1) << c.what;
        EXPECT_TRUE(Messages()[0].startsWith(c.message)) << c.what << ": " << Messages()[0].toStdString();
        EXPECT_FALSE(QFileInfo::exists(Destination())) << c.what;
    }
    // Looks for leftovers too, such as a partly written file under a longer name.
    EXPECT_EQ(Names().filter(QStringLiteral("cut")), QStringList{});
}

TEST_F(Mv2ExportTest, CancelWhileReadingWritesNothing) {
    Records62(2);
    // Presses Cancel on each event pass that finds the dialog loaded, so the flag is set before
    // the cut can be written. No box is expected, as cancelling is not an error.
    clock.OnProcessEvents([] {
        if (WorksDialog* dialog = frmWorks::Loaded())
            dialog->cmdCancel().click();
    });
    Export(kMv2, Destination());
    clock.OnProcessEvents(nullptr);
    EXPECT_FALSE(QFileInfo::exists(Destination()));
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(Mv2ExportTest, AnExistingMeasurementFileStays) {
    Records62(2);
    Write(Destination(), "earlier");
    Export(kMv2, Destination());
    EXPECT_EQ(Read(Destination()), "earlier");
    EXPECT_EQ(Messages(),
              QStringList{QStringLiteral("Die Messdatei %1 ist schon vorhanden und wird nicht ersetzt.")
                              .arg(Destination())});
}

// A 4.1 file whose samples end at marker A0, cut on its sample grid, opens to exactly the period's samples.
TEST_F(Mv2ExportTest, AnExportedPeriodOpensToThatPeriodsSamples) {
    const QString source = Path(QStringLiteral("A1B2C3(150324103000).mv2"));
    Write(source, data_tests::Mv2File(0x41, data_tests::Image41({40, 41, 42, 43, 44, 45, 46, 47, 48, 49})));
    works.SetFileName({source});
    Run(LoggerActionCode::OpenFiles);
    ASSERT_EQ(GetLastLoggerIndex(), 0);
    // A copy, so that opening the cut file, which adds to the table, cannot move or change what
    // the cut is compared with.
    const LoggerRecord whole = modGlobal.Loggers[0];
    ASSERT_EQ(whole.SampleCount, 10);

    // Both bounds belong to the period: samples 2 to 5 are four samples, which is why the ranges
    // below end at begin() + 6.
    period.From = whole.Series.Times[2];
    period.To = whole.Series.Times[5];
    Export(kMv2, Destination());
    works.SetFileName({Destination()});
    Run(LoggerActionCode::OpenFiles);
    ASSERT_EQ(GetLastLoggerIndex(), 1) << Messages().join(u'|').toStdString();

    const LoggerRecord& cut = modGlobal.Loggers[1];
    EXPECT_EQ(cut.Series.Times,
              std::vector<OleDate>(whole.Series.Times.begin() + 2, whole.Series.Times.begin() + 6));
    EXPECT_EQ(cut.Series.Values,
              std::vector<double>(whole.Series.Values.begin() + 2, whole.Series.Values.begin() + 6));
    EXPECT_TRUE(Messages().isEmpty());
}

} // namespace
} // namespace works_tests
