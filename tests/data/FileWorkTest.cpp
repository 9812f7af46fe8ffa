// Opening measurement and raw data files into logger records.
#include "FileWorkFixture.h"

#include "core/LocaleService.h"
#include "core/LoggerTable.h"
#include "data/FileBodies.h"
#include "data/FileTypeSteps.h"
#include "data/MeasurementFile.h"

#include <QFile>

#include <bit>

#include <unistd.h>

namespace data_tests {
namespace {

using namespace Qt::StringLiterals;

// The window calls expected around a batch of files: four parts are switched off once before the
// first file and on again, after a Refresh, once behind the last. The order differs between the
// two lists, and the tests compare it exactly.
const std::vector<std::string> kBatchOff = {"GraphLegend off", "TableLegend off", "LoggerList off",
                                            "Graph off"};
const std::vector<std::string> kBatchOn = {"Refresh", "Graph on", "GraphLegend on", "TableLegend on",
                                           "LoggerList on"};

// With an empty inner list this is a batch that opened nothing, and the window must still be
// switched back on.
std::vector<std::string> Batch(std::vector<std::string> inner) {
    std::vector<std::string> calls = kBatchOff;
    calls.insert(calls.end(), inner.begin(), inner.end());
    calls.insert(calls.end(), kBatchOn.begin(), kBatchOn.end());
    return calls;
}

// Builds a raw data file: the logger ID is at byte 48, the type byte at 52, where 0x42 stands for
// type 4.2, and floats follow from byte 64, lowest byte first. The resize fixes the header at 64
// bytes whatever length the builder gives, so the values start where the reader expects them.
std::string MvlFile(int typeByte, std::initializer_list<float> values) {
    std::string file = ImageBuilder(49).Image();
    file.resize(64, '\0');
    file.replace(48, 3, Bytes({0x0D, 0x0E, 0x0F}));
    file[52] = static_cast<char>(typeByte);
    for (float value : values) {
        const auto bits = std::bit_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            file += static_cast<char>(bits >> shift & 0xFF);
    }
    return file;
}

TEST_F(FileWorkTest, SeveralFilesWithOneDamagedGiveTheOthersAndOneMessage) {
    const QString good = Write(u"a.mv2"_s, Mv2File(0x41, Image41({0x28, 0x29})));
    // 0x4A is no valid type byte, as its low digit is not decimal, and the file is reported as
    // faulty.
    const QString damaged = Write(u"b.mv2"_s, Mv2File(0x4A, Image41({0x28})));
    const QString raw = Write(u"c.MVL"_s, MvlFile(0x42, {21.5f, -3.0f}));
    // One opened file is enough for "True". The damaged one in the middle does not stop the batch.
    EXPECT_EQ(Open({good, damaged, raw}), u"True"_s);

    EXPECT_EQ(Texts(), (std::vector<QString>{u"File \"b.mv2\" is faulty"_s}));
    EXPECT_EQ(boxes_.Shown().front().style, platform::MsgBoxStyle::Critical);
    // The damaged file uses up no record, so the third file gets index 1.
    ASSERT_EQ(Records(), (std::vector<int16_t>{0, 1}));
    const LoggerRecord& mv2 = modGlobal.Loggers[0];
    EXPECT_EQ(mv2.LoggerID, u"A1B2C3"_s);
    EXPECT_EQ(mv2.LoggerVersion, 4.1f);
    EXPECT_EQ(mv2.Source, RecordSource::SourceFile);
    EXPECT_EQ(mv2.State, LoggerState::StateFile);
    EXPECT_EQ(mv2.DataFile, good);
    EXPECT_EQ(mv2.Unit, u"°C"_s);
    EXPECT_EQ(mv2.ZoomPercent, 80);
    EXPECT_EQ(mv2.EndMarker, Bytes({kMarker, 0}));
    // Samples of type 4.1 are in half degrees: 0x28 is 40, giving 20.0, and 0x29 gives 20.5.
    EXPECT_EQ(mv2.Series.Values, (std::vector<double>{20.0, 20.5}));
    const LoggerRecord& mvl = modGlobal.Loggers[1];
    EXPECT_EQ(mvl.LoggerID, u"0D0E0F"_s);
    EXPECT_EQ(mvl.LoggerVersion, 4.2f);
    EXPECT_EQ(mvl.EndMarker, "");
    EXPECT_EQ(mvl.Series.Values, (std::vector<double>{21.5, -3.0}));
    // One batch encloses both files; the damaged one causes no window call.
    EXPECT_EQ(window_.Calls, Batch({"CreateValue 0", "Check 0", "CreateValue 1", "Check 1"}));
}

// A measurement file whose header has zero times gets the first and last time of its series when
// opened. Three samples a minute apart give 10:30 and 10:32.
TEST_F(FileWorkTest, ZeroTimesAreRewrittenWithTheSeriesTimes) {
    const std::string image = Image41({0x28, 0x29, 0x2A});
    const QString path = Write(u"zero.mv2"_s, Mv2File(0x41, image));
    ASSERT_EQ(Open({path}), u"True"_s);

    const std::string file = Read(path);
    // Just the 20 header bytes may change.
    EXPECT_EQ(file.substr(20), image) << "the image is written back unchanged";
    const auto header = MeasurementFile::DecodeMv2Header(file);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->LoggerID, u"A1B2C3"_s);
    EXPECT_EQ(header->TypeCode, 4.1f);
    EXPECT_EQ(header->EndMarker, Bytes({kMarker, 0}));
    EXPECT_EQ(header->First, At(2024, 3, 15, 10, 30, 0));
    EXPECT_EQ(header->Last, At(2024, 3, 15, 10, 32, 0));

    // Open: skipped without a message. Removed: it opens again as it is now.
    EXPECT_EQ(Open({path}), u"False"_s);
    EXPECT_TRUE(boxes_.Shown().empty());
    // The file was skipped because a record still held its path, so freeing record 0 lets it open
    // again. The header now has its times, so this second opening leaves the file as it is.
    RemoveLogger(0);
    EXPECT_EQ(Open({path}), u"True"_s);
    EXPECT_EQ(Read(path), file);
}

TEST_F(FileWorkTest, TheSamePathTwiceIsOpenedOnce) {
    const QString path = Write(u"a.mv2"_s, Mv2File(0x41, Image41({0x28})));
    // The second path finds the record of the first. The missing file is passed over as well,
    // without a message and without turning the result to "False".
    EXPECT_EQ(Open({path, path, folder_.filePath(u"missing.mv2"_s)}), u"True"_s);
    EXPECT_EQ(Records().size(), 1u);
    EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_F(FileWorkTest, RefusalsAndTheirMessages) {
    struct Case {
        const char* Name;
        std::string Bytes;
        QString Text;
    };
    // In turn: a type that is not supported; an extension that is not read, giving version 0.0;
    // images too short for their type; an empty file; a type refused as raw data; an image cut at
    // 30 bytes; and a logger that was switched off, which is named by its ID and not by its file.
    const Case cases[] = {
        {"x.mv2", Mv2File(0x91, Image41({0x28})), u"Firmware version 9.1 is not supported."_s},
        {"x.txt", Mv2File(0x41, Image41({0x28})), u"Firmware version 0.0 is not supported."_s},
        {"x2.mv2", Mv2File(0x45, std::string(100, '\0')), u"File \"x2.mv2\" is faulty"_s},
        {"short.mv2", Mv2File(0x52, std::string(13, '\0')), u"File \"short.mv2\" is faulty"_s},
        {"empty.mv2", "", u"File \"empty.mv2\" is faulty"_s},
        {"t43.mvl", MvlFile(0x43, {1.0f}), u"File \"t43.mvl\" is faulty"_s},
        {"none.mv2", Mv2File(0x41, ImageBuilder(49).Image().substr(0, 30)), u"File \"none.mv2\" is faulty"_s},
        {"off.mv2", Mv2File(0x41, ImageBuilder(49).SwitchedOff().Samples({0x28, kMarker}).Image()),
         u"A1B2C3 was switched off"_s},
    };
    // The version number appears in the texts, so the locale fixes its decimal point.
    const ScopedLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The boxes add up over the cases, so just those added by this one are compared: exactly
        // one each.
        const size_t before = boxes_.Shown().size();
        EXPECT_EQ(Open({Write(QString::fromLatin1(c.Name), c.Bytes)}), u"False"_s);
        const std::vector<QString> texts = Texts();
        EXPECT_EQ(std::vector<QString>(texts.begin() + static_cast<ptrdiff_t>(before), texts.end()),
                  (std::vector<QString>{c.Text}));
        EXPECT_TRUE(Records().empty());
    }
    // The last call of a refused batch is still the one that switches the logger list on.
    EXPECT_EQ(window_.Calls.back(), "LoggerList on");
}

TEST_F(FileWorkTest, CancelOpensNoFurtherFile) {
    const QString path = Write(u"a.mv2"_s, Mv2File(0x41, Image41({0x28})));
    // The flag needs no reset here, since TearDown renews modGlobal.
    modGlobal.CancelFlag = true;
    EXPECT_EQ(Open({path}), u"False"_s);
    EXPECT_TRUE(Records().empty());
    EXPECT_EQ(window_.Calls, Batch({}));
}

TEST_F(FileWorkTest, ProgressOfReadingAndConverting) {
    ASSERT_EQ(Open({Write(u"a.mv2"_s, Mv2File(0x41, Image41({0x28, 0x29})))}), u"True"_s);
    ASSERT_FALSE(events_.empty());
    // The events run from reading, which is named by the file, to converting, which is named by
    // the logger ID found in it.
    EXPECT_EQ(events_.front().Text, u"a.mv2"_s);
    EXPECT_EQ(events_.front().Status, FileBodies::StatusReadingFile);
    EXPECT_EQ(events_.back().Text, u"A1B2C3"_s);
    EXPECT_EQ(events_.back().Status, 16);
    EXPECT_EQ(events_.back().Percent, 100);
}

// A source whose bodies or rewrites fail, for what the disk cannot be made
// to refuse under every user.
class FailingSource : public MeasurementSource {
public:
    MemorySource Memory;
    bool FailBodies = false;

    bool Exists(const QString& path) override { return Memory.Exists(path); }
    std::string Head(const QString& path, size_t length) override { return Memory.Head(path, length); }
    // The failure depends on the path as well as on the flag, so one source can serve a failing
    // file and a good one in the same batch.
    std::string Mv2Body(const QString& path, const WorkStatusHandler& handler) override {
        if (FailBodies && path.contains(u"bad"))
            throw FileBodies::ReadError("\"bad.mv2\": Permission denied");
        return Memory.Mv2Body(path, handler);
    }
    std::string MvlBody(std::string_view header, const QString& path,
                        const WorkStatusHandler& handler) override {
        return Memory.MvlBody(header, path, handler);
    }
    // Every rewrite fails and leaves Memory untouched, so a test can compare the stored file with
    // the bytes it put in.
    bool Rewrite(const QString&, const std::string&) override { return false; }
};

TEST_F(FileWorkTest, AFailedRewriteKeepsTheOldFileAndTheRecord) {
    // The zero times in this file call for a rewrite. Its failure must cost neither the record nor
    // the result, and it is not reported.
    FailingSource source;
    const std::string file = Mv2File(0x41, Image41({0x28}));
    source.Memory.Files[u"/ro/a.mv2"_s] = file;
    clsFileWork work(window_, source);
    QString result;
    work.OpenFile({u"/ro/a.mv2"_s}, result);
    EXPECT_EQ(result, u"True"_s);
    EXPECT_EQ(source.Memory.Files[u"/ro/a.mv2"_s], file);
    EXPECT_EQ(Records().size(), 1u);
    EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_F(FileWorkTest, AWriteProtectedFileKeepsItsZeroTimes) {
    // The superuser may write in spite of the permissions, so the rewrite would succeed and the
    // comparison below would fail.
    if (geteuid() == 0)
        GTEST_SKIP() << "write protection does not hold for the superuser";
    const QString path = Write(u"ro.mv2"_s, Mv2File(0x41, Image41({0x28})));
    const std::string before = Read(path);
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    EXPECT_EQ(Open({path}), u"True"_s);
    EXPECT_EQ(Read(path), before);
    EXPECT_EQ(Records().size(), 1u);
}

TEST_F(FileWorkTest, AReadErrorShowsTheReadersPositionAndTheNextFileGoesOn) {
    FailingSource source;
    source.FailBodies = true;
    source.Memory.Files[u"bad.mv2"_s] = Mv2File(0x41, Image41({0x28}));
    source.Memory.Files[u"good.mv2"_s] = Mv2File(0x41, Image41({0x28}));
    clsFileWork work(window_, source);
    QString result;
    work.OpenFile({u"bad.mv2"_s, u"good.mv2"_s}, result);
    EXPECT_EQ(result, u"True"_s);
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_TRUE(boxes_.Shown()[0].text.contains(u"64"));
    EXPECT_TRUE(boxes_.Shown()[0].text.contains(u"bad.mv2"));
    // The good file gets record 0, so the failed one has left no record in use.
    ASSERT_EQ(Records(), (std::vector<int16_t>{0}));
    EXPECT_EQ(modGlobal.Loggers[0].DataFile, u"good.mv2"_s);
}

TEST(FileTypeSteps, ChannelAndMarkerRules) {
    const auto* humidity = FileTypeSteps::StepsOf(5.2f);
    const auto* motion = FileTypeSteps::StepsOf(6.1f);
    ASSERT_TRUE(humidity && motion);
    // For these flags the channel set is 3 minus half the flag value, so 0x06 gives 0. Type 6.1
    // differs in that last case alone, where it gives 1.
    const int flags[] = {0x00, 0x02, 0x04, 0x06};
    const int onChannels[] = {3, 2, 1, 0};
    const int offChannels[] = {3, 2, 1, 1};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(FileTypeSteps::ChannelSetOf(*humidity, static_cast<uint8_t>(flags[i])), onChannels[i]);
        EXPECT_EQ(FileTypeSteps::ChannelSetOf(*motion, static_cast<uint8_t>(flags[i])), offChannels[i]);
    }
    EXPECT_EQ(FileTypeSteps::StepsOf(9.1f), nullptr);
    // Type 9.0 does not take the marker as given but repeats its first byte 16 times; type 5.2
    // returns it unchanged.
    EXPECT_EQ(FileTypeSteps::EndMarkerOf(*FileTypeSteps::StepsOf(9.0f), "AB"), std::string(16, 'A'));
    EXPECT_EQ(FileTypeSteps::EndMarkerOf(*humidity, "AB"), "AB");
    EXPECT_EQ(FileTypeSteps::StepsOf(7.0f), nullptr);
}

} // namespace
} // namespace data_tests
