// The bodies of measurement and raw data files as the converters take them.
#include "ConvFixture.h"

#include "core/LocaleService.h"
#include "data/FileBodies.h"

#include <QFile>
#include <QTemporaryDir>

#include <bit>

namespace data_tests {
namespace {

using namespace Qt::StringLiterals;

// The lowest byte comes first: 1.0f has the bits 0x3F800000 and gives 00 00 80 3F.
std::string FloatBytes(float value) {
    const auto bits = std::bit_cast<uint32_t>(value);
    return Bytes({static_cast<int>(bits & 0xFF), static_cast<int>(bits >> 8 & 0xFF),
                  static_cast<int>(bits >> 16 & 0xFF), static_cast<int>(bits >> 24)});
}

class FileBodies_ : public ::testing::Test {
protected:
    // The file closes on return, so its bytes are on disk before the path is used. EXPECT_TRUE is
    // used because ASSERT_TRUE needs a function that returns void.
    QString Write(const QString& name, const std::string& bytes) {
        const QString path = folder_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }
    // The handler captures this, so it must not be called after the fixture is gone.
    WorkStatusHandler Recorder() {
        return [this](const QString& text, int32_t status, uint8_t percent) {
            events_.push_back({text, status, percent});
        };
    }
    std::vector<uint8_t> Percents() const {
        std::vector<uint8_t> percents;
        for (const ProgressEvent& e : events_)
            percents.push_back(e.Percent);
        return percents;
    }

    QTemporaryDir folder_;
    std::vector<ProgressEvent> events_;
    // The clock is declared before scoped_, which refers to it: members are destroyed in reverse
    // order, so scoped_ goes first.
    platform::VirtualClock clock_;
    platform::ScopedClock scoped_{clock_};
};

TEST_F(FileBodies_, Mv2ImageIsTheFileBehindItsHeaderReadInChunks) {
    // 65540 bytes need several chunks, as the four progress reports below show. The pattern i * 7
    // runs through all 256 byte values, so a chunk that is lost or shifted by a few bytes shows up
    // in the comparison.
    std::string bytes(65540, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    const WorkStatusHandler handler = Recorder();
    const std::string image = FileBodies::ReadMv2Body(Write(u"big.mv2"_s, bytes), handler);
    EXPECT_EQ(image, bytes.substr(20));
    EXPECT_EQ(Percents(), (std::vector<uint8_t>{31, 61, 92, 100}));
    EXPECT_EQ(events_.front().Text, u"big.mv2"_s);
    EXPECT_EQ(events_.front().Status, FileBodies::StatusReadingFile);

    // A file that ends with its 20-byte header gives an empty image and no error.
    EXPECT_EQ(FileBodies::ReadMv2Body(Write(u"header.mv2"_s, std::string(20, 'x')), handler), "");
}

TEST_F(FileBodies_, MissingFileIsAReadErrorNamingIt) {
    try {
        // If the call returns, FAIL ends the test; the catch takes just ReadError, so another
        // exception type fails the test as well.
        FileBodies::ReadMv2Body(folder_.filePath(u"gone.mv2"_s), Recorder());
        FAIL();
    } catch (const FileBodies::ReadError& error) {
        EXPECT_NE(std::string(error.what()).find("gone.mv2"), std::string::npos);
    }
}

TEST_F(FileBodies_, MvlValuesAsRegionalTextAfterTheHeader) {
    const std::string header(48, 'H');
    // The values start behind 64 bytes of file header, which do not reach the result; the text in
    // front comes from the header argument. Each float becomes 8 characters: sign, four digits,
    // decimal sign, two digits. The trailing "xy" is too short for a float and is dropped.
    const std::string file =
        std::string(64, 'h') + FloatBytes(12.345f) + FloatBytes(-3.5f) + FloatBytes(0.0f) + "xy";
    const QString path = Write(u"raw.mvl"_s, file);
    {
        const ScopedLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(FileBodies::ReadMvlBody(header, path, Recorder()), header + "+0012.35-0003.50+0000.00");
    }
    const ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FileBodies::ReadMvlBody(header, path, Recorder()), header + "+0012,35-0003,50+0000,00");
    // The values end at byte 76 of 78, but progress leaves out the 64 header bytes, so the last
    // report stays under 100.
    EXPECT_LT(Percents().back(), 100) << "the header is not counted";
}

TEST_F(FileBodies_, CancelKeepsTheValuesReadSoFar) {
    const std::string file = std::string(64, '\0') + FloatBytes(1) + FloatBytes(2) + FloatBytes(3);
    // The flag is set before the read, yet one value of 8 characters arrives: cancelling takes
    // effect after a value, not before the first. The flag is reset by hand because this fixture
    // does not renew modGlobal.
    modGlobal.CancelFlag = true;
    const std::string text = FileBodies::ReadMvlBody("", Write(u"raw.mvl"_s, file), Recorder());
    modGlobal.CancelFlag = false;
    EXPECT_EQ(text.size(), 8u);
}

TEST_F(FileBodies_, ProgressOfAnEmptyFileIsSilent) {
    const WorkStatusHandler handler = Recorder();
    // With a length of 0 there is nothing to take a percentage of, so even this call must report
    // nothing.
    FileBodies::FileProgress progress(handler, u"x.mv2"_s, 0, 4);
    progress.Covered(1, true);
    EXPECT_TRUE(events_.empty());
}

} // namespace
} // namespace data_tests
