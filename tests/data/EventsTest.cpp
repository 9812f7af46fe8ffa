// The event-name table of "Events.txt".
#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "data/clsEvents.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// The count of 5 takes in both entries for code 5, though Name finds the first. The line with two
// tabs gives no entry, so Name(7) is as empty as Name(1), a code that is not in the text. 40000 is
// above the 16-bit limit of 32767, while -32768 is the lowest code that fits.
TEST(Events, OddLinesAreSkippedAndTheFirstEntryOfACodeWins) {
    const std::string text = "comment line without a tab\r\n"
                             "  12 \t  name with spaces  \r\n"
                             "5\tfirst five\r\n"
                             "\r\n"
                             "7\ttwo\ttabs\r\n"
                             "word\tnot a code\r\n"
                             "5\tsecond five\r\n"
                             "40000\tout of range\r\n"
                             "-32768\tlowest\r\n"
                             "8\tlast line without an end";
    const clsEvents events(text);
    EXPECT_EQ(events.EventTableCount(), 5);
    EXPECT_EQ(events.Name(12), u"name with spaces"_s);
    EXPECT_EQ(events.Name(5), u"first five"_s);
    EXPECT_EQ(events.Name(-32768), u"lowest"_s);
    EXPECT_EQ(events.Name(8), u"last line without an end"_s);
    EXPECT_EQ(events.Name(7), QString());
    EXPECT_EQ(events.Name(1), QString());
}

TEST(Events, LfLineEndsAsWellAsCrLf) {
    const clsEvents lf("1\tone\n2\ttwo\n");
    EXPECT_EQ(lf.Name(1), u"one"_s);
    EXPECT_EQ(lf.Name(2), u"two"_s);
    // The CR does not split the text, so it is one line with two tabs and gives no entry.
    const clsEvents lone("1\tone\r2\ttwo");
    EXPECT_EQ(lone.EventTableCount(), 0) << "a lone CR ends no line";
}

TEST(Events, CodesRoundHalfToEvenInTheRegionalFormat) {
    {
        // 12.5 goes to 12 and 13.5 to 14; rounding halves up would give 13 for the first. The
        // block ends the English locale before the German one, with its decimal comma, is set.
        const ScopedLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
        const clsEvents events("12.5\ttwelve\r\n13.5\tfourteen\r\n");
        EXPECT_EQ(events.Name(12), u"twelve"_s);
        EXPECT_EQ(events.Name(14), u"fourteen"_s);
    }
    const ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
    const clsEvents events("12,5\ttwelve\r\n");
    EXPECT_EQ(events.Name(12), u"twelve"_s);
}

TEST(Events, NamesAreWindows1252) {
    // In Windows-1252 0x80 is the euro sign, which Latin-1 does not have, so this byte tells the
    // two apart.
    const clsEvents events("3\tZ\xFCndung \x80\r\n");
    EXPECT_EQ(events.Name(3), u"Zündung €"_s);
}

TEST(Events, OnlyTheFirst80000CharactersAreRead) {
    // The filler and its CR LF take MaximumRead - 5 characters. That leaves five, "1", the tab and
    // "cut", so the name is shortened and the next line is not reached.
    std::string text = std::string(clsEvents::MaximumRead - 7, 'x') + "\r\n1\tcut here\r\n2\tbehind\r\n";
    const clsEvents events(text);
    EXPECT_EQ(events.Name(1), u"cut"_s);
    EXPECT_EQ(events.Name(2), QString());
}

TEST(Events, FileInTheProgramFolder) {
    QTemporaryDir folder;
    // No fixture resets modGlobal here, so the old path is kept and put back at the end.
    const QString previous = modGlobal.AppPath;
    modGlobal.AppPath = folder.path();
    EXPECT_EQ(clsEvents().EventTableCount(), 0) << "no file";
    QFile file(folder.filePath(u"Events.txt"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("51\tEnd\r\n");
    // Closing writes the buffered bytes out before the next clsEvents reads the file. Each object
    // reads when it is constructed, so the new one sees what the first could not.
    file.close();
    EXPECT_EQ(clsEvents().Name(51), u"End"_s);
    modGlobal.AppPath = previous;
}

TEST(Events, TheShippedFileKeepsCrLfAndNamesTheClosingEvent) {
    QFile file(QStringLiteral(MORVALE_SOURCE_DIR "/resources/Events.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Equal counts mean that no LF stands without its CR. Code 51 must have a name because the
    // event converter adds that event itself.
    EXPECT_EQ(text.count("\r\n"), text.count('\n'));
    EXPECT_FALSE(clsEvents(text.toStdString()).Name(51).isEmpty());
}

} // namespace
