/*
 * Checks the day-count date type, the building of dates from separate fields, and the reading of
 * date and time formats from the locale. Whatever could depend on regional settings runs under a
 * ScopedLocale, so the results do not hang on the machine's own settings. Building dates is
 * repeated under a German and an English locale and must give the same answers, whereas the format
 * tests expect a different answer for different locales.
 */
#include "core/DateFunctions.h"
#include "core/LocaleService.h"
#include "core/OleDate.h"

#include <gtest/gtest.h>

namespace {

const QLocale kGerman(QLocale::German, QLocale::Germany);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

TEST(OleDate, CountsDaysFromTheEpochWithTheFractionForward) {
    EXPECT_EQ(OleDate::FromDateTime(QDate(1899, 12, 30), QTime(0, 0)).Value(), 0.0);
    EXPECT_EQ(OleDate::FromDateTime(QDate(2000, 1, 1), QTime(12, 0)).Value(), 36526.5);
    // The fraction counts forward from midnight even before the epoch: -1.25 is day -1, 29
    // December, plus a quarter of a day, 06:00. Plain arithmetic on the number would give 18:00 on
    // the 28th.
    EXPECT_EQ(OleDate::FromDateTime(QDate(1899, 12, 29), QTime(6, 0)).Value(), -1.25);
    EXPECT_EQ(OleDate(-1.25).ToDateTime(), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_EQ(OleDate::FromSeconds(90).Time(), QTime(0, 1, 30));
    // The last second of a day has no exact fraction in binary, so the way back must round to the
    // second and not cut off.
    const QDateTime t(QDate(2024, 5, 14), QTime(23, 59, 59));
    EXPECT_EQ(OleDate::FromDateTime(t).ToDateTime(), t);
}

class DateUnderLocale : public ::testing::TestWithParam<QLocale> {
protected:
    // A member, so the locale is in force from the fixture's construction until after the test
    // body. GetParam may already be called at that point.
    ScopedLocale pinned{GetParam()};
};

TEST_P(DateUnderLocale, BuildsTheDateOfTheFields) {
    DateTimeRecord parts{2008, 2, 0, 29, 10, 5, 0, 0};
    const OleDate date = DateFromRecord(parts);
    EXPECT_EQ(date.ToDateTime(), QDateTime(QDate(2008, 2, 29), QTime(10, 5)));
    // A date that could be built leaves the year in the record as it was.
    EXPECT_EQ(parts.Year, 2008);
}

// Fields out of range do not roll over: 30 February does not become 1 March, nor hour 24 the next
// day. The value 0 is itself a date, 30 December 1899, so the marker in Year is what tells a
// failure.
TEST_P(DateUnderLocale, FieldsThatMakeNoDateGiveZeroAndTheMarker) {
    const DateTimeRecord bad[] = {
        {2008, 2, 0, 30, 0, 0, 0, 0}, {2008, 13, 0, 1, 0, 0, 0, 0}, {2008, 1, 0, 0, 0, 0, 0, 0},
        {2008, 1, 0, 1, 24, 0, 0, 0}, {2008, 1, 0, 1, 0, 60, 0, 0}, {-1, 1, 0, 1, 0, 0, 0, 0},
    };
    // Works on a copy, because DateFromRecord writes the marker into the record it is given.
    for (DateTimeRecord parts : bad) {
        EXPECT_EQ(DateFromRecord(parts).Value(), 0.0);
        EXPECT_EQ(parts.Year, BadDateYear);
    }
}

// The two years stand on either side of the limit: 29 becomes 2029 and 30 becomes 1930.
TEST_P(DateUnderLocale, TwoDigitYearsCountFrom1930To2029) {
    DateTimeRecord early{29, 1, 0, 1, 0, 0, 0, 0};
    DateTimeRecord late{30, 1, 0, 1, 0, 0, 0, 0};
    EXPECT_EQ(DateFromRecord(early).Date(), QDate(2029, 1, 1));
    EXPECT_EQ(DateFromRecord(late).Date(), QDate(1930, 1, 1));
}

INSTANTIATE_TEST_SUITE_P(GermanAndEnglish, DateUnderLocale, ::testing::Values(kGerman, kEnglish),
                         [](const auto& info) { return info.param.bcp47Name().remove(u'-').toStdString(); });

// The two English locales share a language but not the order of day and month, so the territory
// has to count as well.
TEST(DetectDateFormat, ReadsTheRegionalPatternAndSeparators) {
    struct Case {
        QLocale locale;
        QString dateSep, pattern, timeSep;
    } cases[] = {
        {kGerman, QStringLiteral("."), QStringLiteral("dd.MM.yyyy"), QStringLiteral(":")},
        {kEnglish, QStringLiteral("/"), QStringLiteral("MM/dd/yyyy"), QStringLiteral(":")},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), QStringLiteral("/"), QStringLiteral("dd/MM/yyyy"),
         QStringLiteral(":")},
    };
    for (const Case& c : cases) {
        ScopedLocale pinned(c.locale);
        QString dateSep, pattern, timeSep;
        DetectDateFormat(dateSep, pattern, timeSep);
        EXPECT_EQ(dateSep, c.dateSep) << c.locale.name().toStdString();
        EXPECT_EQ(pattern, c.pattern) << c.locale.name().toStdString();
        EXPECT_EQ(timeSep, c.timeSep) << c.locale.name().toStdString();
    }
}

TEST(DetectDateFormat, FallsBackToDayMonthYearWhereTheRegionalDateIsNotPlainNumbers) {
    ScopedLocale pinned(QLocale(QLocale::Arabic, QLocale::Egypt)); // Arabic-Indic digits
    QString dateSep, pattern, timeSep;
    // With other digits the regional date cannot be taken apart, so separator and pattern both
    // come from the fallback. The time separator is still filled in.
    DetectDateFormat(dateSep, pattern, timeSep);
    EXPECT_EQ(dateSep, QStringLiteral("."));
    EXPECT_EQ(pattern, QStringLiteral("dd.MM.yyyy"));
    EXPECT_FALSE(timeSep.isEmpty());
}

} // namespace

namespace {

TEST(LocaleTimeTexts, TheLongTimeHasNoTimeZone) {
    const std::pair<QLocale, const char*> cases[] = {
        {kGerman, "13:04:05"},
        {kEnglish, "1:04:05\u202fPM"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "13:04:05"},
    };
    for (const auto& [locale, expected] : cases) {
        ScopedLocale pinned(locale);
        const QString text = LocaleService::LongTimeText(QTime(13, 4, 5));
        // simplified() turns the narrow no-break space before PM into an ordinary one on both
        // sides, so the kind of blank in the locale data does not matter.
        EXPECT_EQ(text.simplified(), QString::fromUtf8(expected).simplified()) << locale.name().toStdString();
    }
}

// Minutes are nn in the program's format and mm in Qt's. A single h or m is literal text and needs
// quotes, since Qt would otherwise read it as a field: HHhnnmss becomes HH'h'mm'm'ss.
TEST(LocaleTimeTexts, TheProgramsTimeFormatBecomesAQtPattern) {
    const std::pair<const char*, const char*> cases[] = {
        {"HH:nn:ss", "HH:mm:ss"},
        {"HH.nn.ss", "HH.mm.ss"},
        {"HHhnnmss", "HH'h'mm'm'ss"},
    };
    for (const auto& [format, pattern] : cases) {
        EXPECT_EQ(LocaleService::QtTimePattern(QString::fromLatin1(format)), QString::fromLatin1(pattern)) << format;
    }
    EXPECT_EQ(QTime(7, 5, 9).toString(LocaleService::QtTimePattern(QStringLiteral("HH:nn:ss"))), "07:05:09");
}

} // namespace
