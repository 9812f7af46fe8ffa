/*
 * Checks how the head of a measurement file becomes a row of the open dialog. Byte images are
 * written to a temporary folder, read by ReadFileHeader and turned into texts and sort keys by
 * OpenRowOf. The texts depend on the global language and formats and on the pinned locale, so
 * these are set before each test and reset after it. A file whose header cannot be used gets no
 * row, which the tests see as an empty list.
 */
#include "HeaderFixtures.h"

#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "ui/dialogs/FileHeader.h"
#include "ui/dialogs/OpenRows.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

using namespace Qt::StringLiterals;

namespace {

using namespace dialogs_tests;

class FileHeaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // modGlobal is shared by the whole process; starting from a fresh value keeps settings of
        // earlier tests out of the expected texts.
        modGlobal = GlobalState{};
        modGlobal.LanguageBase = LanguageBases::English;
        modGlobal.DateFormat = u"dd/MM/yyyy"_s;
        modGlobal.TimeFormat = u"HH:nn:ss"_s;
        LocaleService::Pin(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }
    void TearDown() override {
        LocaleService::Unpin();
        modGlobal = GlobalState{};
    }
    QString Write(const QString& name, const std::string& bytes) { return WriteFile(folder.filePath(name), bytes); }
    // The six column texts of the file's row; empty when it gets none.
    std::vector<QString> Row(const QString& name, const std::string& bytes) {
        // The name matters as much as the bytes, since the ending decides how they are read: the
        // same image gives a row as .mv2 and none as .mv3.
        const std::optional<ui::FileHeader> header = ui::ReadFileHeader(Write(name, bytes));
        if (!header)
            return {};
        const ui::OpenRow row = ui::OpenRowOf(*header);
        return {row.Texts.begin(), row.Texts.end()};
    }

    QTemporaryDir folder;
};

TEST_F(FileHeaderTest, RowsOfTheFixtures) {
    struct Case {
        const char* what;
        QString name;
        std::string bytes;
        std::vector<QString> row; // empty: no row
    };
    const QString unknown = u"unkown"_s;
    // Intervals are three bytes, the first two stored one higher than their value. 01 02 2C is 256
    // + 44 = 300 seconds, shown as 00:05:00; 02 60 90 is 65536 + 95 * 256 + 144 = 90000 seconds,
    // or 25 hours, shown as 01:00:00. 01 01 00 is zero and shown as unknown. The .mv2 name starts
    // at offset 36, so 38 bytes leave "Ta", while its interval ends at offset 31 and needs 32
    // bytes. An .mvl file needs 53 bytes because its type byte is at offset 52.
    const std::vector<Case> cases{
        {"mvl, programming time plus delay", u"a.mvl"_s, Mvl(),
         {u"A1B2C3"_s, u"Tank"_s, u"TEMP 0.1"_s, u"15/03/2024 10:21:30"_s, unknown, u"00:05:00"_s}},
        {"mvl, bit 3 takes the start time", u"b.mvl"_s, With(Mvl(), {{13, 0x08}}),
         {u"A1B2C3"_s, u"Tank"_s, u"TEMP 0.1"_s, u"02/01/2023 03:04:05"_s, unknown, u"00:05:00"_s}},
        {"1.5 with bit 3 keeps the programming time", u"c.mvl"_s, With(Mvl(), {{13, 0x08}, {52, 0x15}}),
         {u"A1B2C3"_s, u"Tank"_s, u"TEMP"_s, u"15/03/2024 10:21:30"_s, unknown, u"00:05:00"_s}},
        {"year 79 is 2079", u"d.mvl"_s, With(Mvl(), {{2, 0x79}}),
         {u"A1B2C3"_s, u"Tank"_s, u"TEMP 0.1"_s, u"15/03/2079 10:21:30"_s, unknown, u"00:05:00"_s}},
        {"year 80 is 1980", u"e.mvl"_s, With(Mvl(), {{2, 0x80}}),
         {u"A1B2C3"_s, u"Tank"_s, u"TEMP 0.1"_s, u"15/03/1980 10:21:30"_s, unknown, u"00:05:00"_s}},
        {"a day or more shows its time of day", u"f.mvl"_s, With(Mvl(), {{9, 0x02}, {10, 0x60}, {11, 0x90}}),
         {u"A1B2C3"_s, u"Tank"_s, u"TEMP 0.1"_s, u"15/03/2024 10:21:30"_s, unknown, u"01:00:00"_s}},
        {"a non-decimal BCD byte", u"g.mvl"_s, With(Mvl(), {{0, 0x4A}}), {}},
        {"a non-decimal start-time byte", u"h.mvl"_s, With(Mvl(), {{13, 0x08}, {37, 0x4A}}), {}},
        {"a non-decimal type byte", u"i.mvl"_s, With(Mvl(), {{52, 0x4A}}), {}},
        {"an invalid programming date, whatever the delay", u"j.mvl"_s, With(Mvl(), {{0, 0x31}, {1, 0x02}}), {}},
        {"mvl of 52 bytes has no type byte", u"k.mvl"_s, Mvl().substr(0, 52), {}},
        {"mvl of 53 bytes is enough", u"l.mvl"_s, Mvl().substr(0, 53),
         {u"A1B2C3"_s, u"Tank"_s, u"TEMP 0.1"_s, u"15/03/2024 10:21:30"_s, unknown, u"00:05:00"_s}},
        {"name byte E4 is a-umlaut", u"m.mvl"_s, With(Mvl(), {{18, 0xE4}}),
         {u"A1B2C3"_s, u"\u00E4ank"_s, u"TEMP 0.1"_s, u"15/03/2024 10:21:30"_s, unknown, u"00:05:00"_s}},
        {"mv2", u"a.mv2"_s, Mv2(),
         {u"A1B2C3"_s, u"Tank"_s, u"TEMP 0.1"_s, u"14/05/2024 10:00:00"_s, u"14/05/2024 11:30:00"_s,
          u"00:05:00"_s}},
        {"upper-case extension", u"b.MV2"_s, Mv2(),
         {u"A1B2C3"_s, u"Tank"_s, u"TEMP 0.1"_s, u"14/05/2024 10:00:00"_s, u"14/05/2024 11:30:00"_s,
          u"00:05:00"_s}},
        {"mv2 of 31 bytes lacks its interval", u"c.mv2"_s, Mv2().substr(0, 31), {}},
        {"mv2 of 40 bytes shows what there is of its name", u"d.mv2"_s, Mv2().substr(0, 40),
         {u"A1B2C3"_s, u"Tank"_s.left(4), u"TEMP 0.1"_s, u"14/05/2024 10:00:00"_s, u"14/05/2024 11:30:00"_s,
          u"00:05:00"_s}},
        {"mv2 of 38 bytes", u"e.mv2"_s, Mv2().substr(0, 38),
         {u"A1B2C3"_s, u"Ta"_s, u"TEMP 0.1"_s, u"14/05/2024 10:00:00"_s, u"14/05/2024 11:30:00"_s, u"00:05:00"_s}},
        {"mv2 zero times", u"f.mv2"_s, Mv2().replace(6, 14, std::string(14, '\0')),
         {u"A1B2C3"_s, u"Tank"_s, u"TEMP 0.1"_s, unknown, unknown, u"00:05:00"_s}},
        {"mv2 invalid last time", u"g.mv2"_s, With(Mv2(), {{16, 32}}), {}},
        {"mv2 year 10000", u"h.mv2"_s, With(Mv2(), {{11, 0x27}, {12, 0x10}}), {}},
        {"mv2 zero interval", u"i.mv2"_s, With(Mv2(), {{29, 0x01}, {30, 0x01}, {31, 0x00}}),
         {u"A1B2C3"_s, u"Tank"_s, u"TEMP 0.1"_s, u"14/05/2024 10:00:00"_s, u"14/05/2024 11:30:00"_s, unknown}},
        {"another extension", u"a.mv3"_s, Mv2(), {}},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, since the compared lists alone do not tell which
        // bytes were changed.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Row(c.name, c.bytes), c.row);
    }
}

TEST_F(FileHeaderTest, AFileThatIsGoneOrUnreadableGetsNoRow) {
    EXPECT_FALSE(ui::ReadFileHeader(folder.filePath(u"gone.mv2"_s)));
    const QString locked = Write(u"locked.mv2"_s, Mv2());
    QFile::setPermissions(locked, QFileDevice::WriteOwner);
    // Opening the file here finds out whether the removed read permission has any effect for this
    // user; only then can the reader be expected to fail.
    if (!QFile(locked).open(QIODevice::ReadOnly)) // root reads anyway
        EXPECT_FALSE(ui::ReadFileHeader(locked));
}

// Type byte 24 has no label, so the number itself is shown, with the decimal comma of the German
// locale. The zero interval and the end time that an .mvl file lacks both become the German word
// for unknown.
TEST_F(FileHeaderTest, GermanTextsAndACodeOutsideTheTable) {
    modGlobal.LanguageBase = LanguageBases::German;
    modGlobal.DateFormat = u"dd.MM.yyyy"_s;
    LocaleService::Pin(QLocale(QLocale::German, QLocale::Germany));
    const std::vector<QString> row = Row(u"a.mvl"_s, With(Mvl(), {{52, 0x24}, {9, 0x01}, {10, 0x01}, {11, 0x00}}));
    EXPECT_EQ(row, (std::vector<QString>{u"A1B2C3"_s, u"Tank"_s, u"2,4"_s, u"15.03.2024 10:21:30"_s,
                                         u"Unbekannt"_s, u"Unbekannt"_s}));
    EXPECT_EQ(ui::OpenTypeLabel(4.1f), u"TEMP 0,1"_s);
}

TEST_F(FileHeaderTest, TimesAndIntervalsSortByValueWithUnknownFirst) {
    // Builds a row from a start time and an interval alone; the other header fields keep their
    // defaults, so only keys 3 and 5 are compared below.
    const auto header = [](double first, int64_t seconds) {
        ui::FileHeader h;
        h.First = OleDate(first);
        h.IntervalSeconds = seconds;
        return ui::OpenRowOf(h);
    };
    // 02/01/2024 sorts before 15/12/2023 by its text but after it by its time.
    const ui::OpenRow early = header(OleDate::FromDateTime(QDate(2023, 12, 15), QTime(0, 0)).Value(), 90);
    const ui::OpenRow late = header(OleDate::FromDateTime(QDate(2024, 1, 2), QTime(0, 0)).Value(), 600);
    // Zero stands for unknown in both columns and has to sort before any real value, although its
    // text starts with a letter.
    const ui::OpenRow unknown = header(0, 0);
    EXPECT_TRUE(ui::SortsBefore(early.SortKeys[3], late.SortKeys[3]));
    EXPECT_TRUE(ui::SortsBefore(unknown.SortKeys[3], early.SortKeys[3]));
    EXPECT_TRUE(ui::SortsBefore(early.SortKeys[5], late.SortKeys[5]));
    EXPECT_TRUE(ui::SortsBefore(unknown.SortKeys[5], early.SortKeys[5]));
    // The reverse comparison has to be false, or a function that returned true for everything
    // would pass the checks above.
    EXPECT_FALSE(ui::SortsBefore(late.SortKeys[5], early.SortKeys[5]));
}

} // namespace
