/*
 * Feeds logger text exports to addSetPerFile and compares the sets that result, exactly, with the
 * expected captions, times and values. The exports are either golden files or bytes that Write
 * puts into a temporary directory. A readable file adds one set per channel and returns the id of
 * the first; anything else returns -1 and adds nothing. The sets end up in the module's list, not
 * in the control, so tests that load several files clear that list or find their set by id.
 */
#include "ControlFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using graph::SetRecord;
using graph_test::ControlTest;

const QString kGolden = QStringLiteral(MORVALE_EXPORT_GOLDEN_DIR);

// Takes day, month and year in the order of the export's date column, the reverse of QDate's.
// Times are compared for exact equality, so they go through OleDateFrom rather than being typed as
// rounded numbers.
double At(int day, int month, int year, int hour, int minute, int second) {
    return graph::OleDateFrom(QDateTime(QDate(year, month, day), QTime(hour, minute, second)));
}

// The header of a one-channel export of ID 0A1B2C, line 5 giving 21,5 °C and line 6 30,0 °C.
const QByteArray kOneChannelHeader =
    "Logger ID:\t0A1B2C\r\nLogger Name:\tRaum\r\nTyp:\tTEMP\r\nPeriode:\t00:15:00\r\n"
    "Minimalwert:\t21,5\t\xB0"
    "C\r\nMaximalwert:\t30,0\t\xB0"
    "C\r\n\r\n"
    "Datum:\tZeit:\t\xB0"
    "C\r\n";

class TextExport : public ControlTest {
protected:
    // Each call takes a new number, export1.txt, export2.txt and so on, so no earlier file is
    // overwritten. The file is opened without text mode, so the line ends under test reach the
    // disk unchanged, and it is closed when the function returns, before the path is used.
    QString Write(const QByteArray& content) {
        const QString path = dir.filePath(QStringLiteral("export%1.txt").arg(++files));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    // The live list, not a copy: a record reference taken from it may dangle once another set is
    // added.
    const std::vector<SetRecord>& Sets() const { return graph::Module().SetList; }

    // Removes the written files when the test ends.
    QTemporaryDir dir;
    int files = 0;
};

TEST_F(TextExport, OneChannelGivesOneRedSetWithAMarkerAtEveryPoint) {
    // With one set already there, the import has to return id 2 and append its record at index 1.
    control->addSet(QStringLiteral("earlier"), 0, false, 0);
    EXPECT_EQ(control->addSetPerFile(kGolden + QStringLiteral("/type42.txt")), 2);
    ASSERT_EQ(Sets().size(), 2u);
    const SetRecord& set = Sets()[1];
    // The time range matches the first and last row, but Max 23.0 and Min 19.5 lie outside the
    // imported values 21.5 and 22.3: they are not worked out from the points.
    EXPECT_EQ(set.Caption,
              QStringLiteral("Logger: A1B2C3; Typ: TEMP 0,1; Max 23.0 °C / Min 19.5 °C; "
                             "Zeitraum: 31.03.2011 14:05:00 - 31.03.2011 14:10:00; Periode: 00:05:00"));
    EXPECT_EQ(set.Color, 255u);
    EXPECT_TRUE(set.BigPoints);
    EXPECT_TRUE(set.AlwaysBigPoints);
    EXPECT_FALSE(set.RightAxis);
    EXPECT_EQ(set.setScaleValue, 80);
    EXPECT_EQ(set.setRound, 1);
    ASSERT_EQ(set.Count, 2);
    EXPECT_EQ(*set.Dates, (std::vector<double>{At(31, 3, 2011, 14, 5, 0), At(31, 3, 2011, 14, 10, 0)}));
    EXPECT_EQ(*set.Values, (std::vector<double>{21.5, 22.3}));
}

TEST_F(TextExport, TwoChannelsGiveTwoSetsWithTheSameTimes) {
    // Two sets are added but one id is returned, that of the first; the second set follows it in
    // the list.
    EXPECT_EQ(control->addSetPerFile(kGolden + QStringLiteral("/type51_both.txt")), 1);
    ASSERT_EQ(Sets().size(), 2u);
    // The file yields a single point per channel, so the range starts and ends at the same time.
    // Both captions end with this text.
    const QString range =
        QStringLiteral("Zeitraum: 14.05.2024 10:00:00 - 14.05.2024 10:00:00; Periode: 00:01:00");
    EXPECT_EQ(Sets()[0].Caption,
              QStringLiteral("Logger: A1B2C3; Typ: RAVUN; Feuchte: Max 61 % / Min 40 %; ") + range);
    EXPECT_EQ(Sets()[1].Caption,
              QStringLiteral("Logger: A1B2C3; Typ: RAVUN; Temperatur: Max 25,0 °C / Min 18,0 °C; ") + range);
    EXPECT_EQ(Sets()[0].Color, 255u);
    EXPECT_EQ(Sets()[1].Color, 65000u);
    EXPECT_TRUE(Sets()[1].AlwaysBigPoints);
    EXPECT_EQ(Sets()[1].setScaleValue, 80);
    EXPECT_EQ(*Sets()[0].Dates, *Sets()[1].Dates);
    EXPECT_EQ(*Sets()[0].Dates, std::vector<double>{At(14, 5, 2024, 10, 0, 0)});
    EXPECT_EQ(*Sets()[0].Values, std::vector<double>{46});
    EXPECT_EQ(*Sets()[1].Values, std::vector<double>{21.3});
}

// Only the words change with the language; numbers, dates and units stay as they are.
TEST_F(TextExport, CaptionsInTheControlsLanguage) {
    const QString file =
        Write(kOneChannelHeader + "01.03.2011\t10:00:00\t21,5\r\n02.03.2011\t10:00:00\t30,0\r\n");
    const struct {
        short language;
        QString caption;
    } cases[] = {
        {100, QStringLiteral("Logger: 0A1B2C; Typ: TEMP; Max 30,0 °C / Min 21,5 °C; "
                             "Zeitraum: 01.03.2011 10:00:00 - 02.03.2011 10:00:00; Periode: 00:15:00")},
        {10100, QStringLiteral("Logger: 0A1B2C; Type: TEMP; Max 30,0 °C / Min 21,5 °C; "
                               "Timeframe: 01.03.2011 10:00:00 - 02.03.2011 10:00:00; Period: 00:15:00")},
    };
    for (const auto& c : cases) {
        control->setLanguage(c.language);
        const int id = control->addSetPerFile(file);
        // The list is not cleared between the languages, so the set is found by its id and not by
        // position.
        ASSERT_NE(graph::FindSet(graph::Module(), id), nullptr);
        EXPECT_EQ(graph::FindSet(graph::Module(), id)->Caption, c.caption);
    }
}

TEST_F(TextExport, RowsAreReadByCharacterPosition) {
    // A date fills characters 0 to 9, a time 11 to 18, and the value starts at 20. Characters 10
    // and 19 may be a tab or a blank. In the value a comma counts as a point, so 1.234,5 stops at
    // its second point and reads as 1.234. A skipped row leaves no gap: the points before and
    // after it become neighbours. The overlong row has 100 blanks after its 7; if its tail were
    // read as a new row, a second value of 8 would appear.
    const struct {
        const char* name;
        QByteArray rows;
        std::vector<double> dates;
        std::vector<double> values;
    } cases[] = {
        {"tab and blank as separators",
         "01.03.2011\t10:00:00\t21,5\r\n01.03.2011 10:00:01\t21,5\r\n",
         {At(1, 3, 2011, 10, 0, 0), At(1, 3, 2011, 10, 0, 1)},
         {21.5, 21.5}},
        {"the number ends at a second point",
         "01.03.2011\t10:00:00\t1.234,5\r\n",
         {At(1, 3, 2011, 10, 0, 0)},
         {1.234}},
        {"no number reads 0", "01.03.2011\t10:00:00\t---\r\n", {At(1, 3, 2011, 10, 0, 0)}, {0}},
        {"a last row without a line end",
         "01.03.2011\t10:00:00\t1\r\n01.03.2011\t10:00:05\t2",
         {At(1, 3, 2011, 10, 0, 0), At(1, 3, 2011, 10, 0, 5)},
         {1, 2}},
        {"LF line ends", "01.03.2011\t10:00:00\t-3,25\n", {At(1, 3, 2011, 10, 0, 0)}, {-3.25}},
        {"a short row and a row without its digits are skipped",
         "01.03.2011\t10:00:00\t1\r\n01.03\r\n01.0X.2011\t10:00:00\t9\r\n\r\n01.03.2011\t10:00:10\t2\r\n",
         {At(1, 3, 2011, 10, 0, 0), At(1, 3, 2011, 10, 0, 10)},
         {1, 2}},
        {"a long row's rest is dropped, not read as a row",
         "01.03.2011\t10:00:00\t7" + QByteArray(100, ' ') + "01.03.2011\t10:00:00\t8\r\n",
         {At(1, 3, 2011, 10, 0, 0)},
         {7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the shared list, so every case gets id 1 and its set is at index 0.
        graph::Module().SetList.clear();
        ASSERT_EQ(control->addSetPerFile(Write(kOneChannelHeader + c.rows)), 1);
        ASSERT_EQ(Sets().size(), 1u);
        EXPECT_EQ(*Sets()[0].Dates, c.dates);
        EXPECT_EQ(*Sets()[0].Values, c.values);
    }
}

// The separator between the two values does matter here. The row with 47 has a blank in that place
// and is dropped for both channels, so their points stay paired: 46 with 21.3 and 48 with 21.5.
TEST_F(TextExport, ATwoChannelRowWithoutItsTabIsSkipped) {
    QFile golden(kGolden + QStringLiteral("/type51_both.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QByteArray content =
        golden.readAll() + "14.05.2024\t10:01:00\t47 21,4\r\n14.05.2024\t10:02:00\t48\t21,5\r\n";
    ASSERT_EQ(control->addSetPerFile(Write(content)), 1);
    ASSERT_EQ(Sets().size(), 2u);
    EXPECT_EQ(*Sets()[0].Values, (std::vector<double>{46, 48}));
    EXPECT_EQ(*Sets()[1].Values, (std::vector<double>{21.3, 21.5}));
}

TEST_F(TextExport, AFileThatIsNoReadableExportAddsNoSet) {
    const QByteArray row = "01.03.2011\t10:00:00\t21,5\r\n";
    // The cases fail at different depths: no file, too few header lines, damaged header lines, and
    // a good header without a usable row. In the last one, 1.3.2011 lacks its leading zeros, which
    // moves the digits away from their fixed places. The replacements work on copies, so the
    // shared header stays intact for the other cases.
    const struct {
        const char* name;
        std::optional<QByteArray> content; // none: no file
    } cases[] = {
        {"a missing file", std::nullopt},
        {"three header lines", "Logger ID:\tA\r\nLogger Name:\tB\r\nTyp:\tTEMP\r\n"},
        {"header lines without their TABs", QByteArray(kOneChannelHeader).replace('\t', ' ') + row},
        {"a value line without its second TAB",
         QByteArray(kOneChannelHeader).replace("21,5\t", "21,5 ") + row},
        {"no data row", kOneChannelHeader},
        {"only rows without their digits", kOneChannelHeader + "1.3.2011 10:00:00 21,5\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The missing file's path is inside the temporary directory but was never written.
        const QString file = c.content ? Write(*c.content) : dir.filePath(QStringLiteral("missing.txt"));
        EXPECT_EQ(control->addSetPerFile(file), -1);
        // A failed import must not leave a half-filled set behind, and this also means each case
        // starts with an empty list.
        EXPECT_TRUE(Sets().empty());
    }
    EXPECT_EQ(control->addSetPerFile(QString()), -1);
}

} // namespace
