/*
 * Checks how numbers become text under a German and an English locale: NumberFormat with a pattern
 * of zeros, GeneralText without one. Both tests walk a table and pin a ScopedLocale before each
 * conversion, so the expected separator does not depend on the machine's own settings. The German
 * pin sits in an inner block and ends before the English one begins.
 */
#include "data/NumberFormat.h"
#include "core/LocaleService.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberFormat, RoundsTheDecimalValueAndWritesTheRegionalSeparator) {
    // Halves round away from zero, so -21.25 becomes -21.3. The double nearest to 2.675 lies
    // slightly below it, yet 2.68 is expected because the decimal digits are rounded, not the
    // binary value. A result of zero carries no minus sign, as -0.4 shows.
    struct Case {
        const char* format;
        double value;
        const char* german;
        const char* english;
    } const cases[] = {
        {"0.0", 21.25, "21,3", "21.3"},
        {"0.0", -21.25, "-21,3", "-21.3"},
        {"0.00", 2.675, "2,68", "2.68"},
        {"0", 2.5, "3", "3"},
        {"0", -0.4, "0", "0"},
        {"0.0000", 1.0, "1,0000", "1.0000"},
        {"000000", 1234.5, "001235", "001235"},
        {"0.0", 123456.75, "123456,8", "123456.8"},
        {"", 0.125, "0,125", "0.125"},
    };
    for (const Case& c : cases) {
        {
            ScopedLocale pinned(QLocale(QLocale::German, QLocale::Germany));
            EXPECT_EQ(NumberFormat(QString::fromLatin1(c.format))(c.value), QString::fromLatin1(c.german))
                << c.format << " " << c.value;
        }
        ScopedLocale pinned(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(NumberFormat(QString::fromLatin1(c.format))(c.value), QString::fromLatin1(c.english))
            << c.format << " " << c.value;
    }
}

TEST(NumberFormat, GeneralTextIsTheShortestFormWithTheRegionalSeparatorAndNoGrouping) {
    struct Case {
        double value;
        // Selects the float overload. Widened to double, 7.2f would read 7.19999980926..., so the
        // shortest text has to be found at float precision.
        bool single;
        const char* german;
        const char* english;
    } const cases[] = {
        {20.0, false, "20", "20"},          {23.5, false, "23,5", "23.5"},      {-0.125, false, "-0,125", "-0.125"},
        {1234567.25, false, "1234567,25", "1234567.25"}, {7.2, true, "7,2", "7.2"}, {24.0, true, "24", "24"},
        {0.1, true, "0,1", "0.1"},
    };
    for (const Case& c : cases) {
        const auto text = [&c] {
            return c.single ? GeneralText(static_cast<float>(c.value)) : GeneralText(c.value);
        };
        {
            ScopedLocale pinned(QLocale(QLocale::German, QLocale::Germany));
            EXPECT_EQ(text(), QString::fromLatin1(c.german)) << c.value;
        }
        ScopedLocale pinned(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(text(), QString::fromLatin1(c.english)) << c.value;
    }
}

} // namespace
