/*
 * Checks the arithmetic behind the chart axes against small tables of inputs and expected results,
 * with no window or painter. The first tests cover how a wanted label distance becomes a round
 * step and how the range grows to fit that step. The later ones cover label texts, pixel limits
 * and the conversion between day numbers and calendar dates.
 */
#include "controls/graph/AxisSteps.h"
#include "controls/graph/GraphDateTime.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace graph;

namespace {

struct StepCase {
    double raw;
    int32_t decimals;
    double step;
};

// The decimals set the smallest step allowed: 0.015 becomes 0.02 with two decimals, 0.1 with one
// and 1 with none. A distance already in the table is kept, so 5 stays 5 while 5.0001 moves on to
// 10. Results stay within 0.001 and 1e11, and a negative distance gives the smallest step allowed.
TEST(AxisSteps, ChoosesTheStepOfTheTable) {
    const StepCase cases[] = {
        {8, 1, 10},          {100.0 / 12.5, 0, 10}, {0.015, 2, 0.02},
        {0.015, 3, 0.02},    {0.015, 1, 0.1},       {0.015, 0, 1},
        {0.004, 2, 0.01},    {0.004, 3, 0.005},     {5, 0, 5},
        {2, 0, 2},           {5.0001, 0, 10},       {1, 2, 1},
        {0.6, 3, 1},         {0.5, 3, 0.5},         {0.0001, 5, 0.001},
        {0.0001, -1, 0.001}, {3e10, 0, 5e10},       {5e10, 0, 5e10},
        {6e10, 0, 1e11},     {1e300, 0, 1e11},      {-3, 0, 1},
        {-3, 4, 0.001},
    };
    for (const StepCase& c : cases) {
        // The step goes in as the wanted distance and comes back as the chosen one.
        double step = c.raw, lower = 0, upper = 0;
        ChooseAxisStep(step, c.decimals, lower, upper);
        EXPECT_DOUBLE_EQ(step, c.step) << "raw " << c.raw << " decimals " << c.decimals;
    }
}

TEST(AxisSteps, RoundsTheRangeOutwardToWholeSteps) {
    double step = 8, lower = -3.5, upper = 96.1;
    ChooseAxisStep(step, 1, lower, upper);
    EXPECT_DOUBLE_EQ(step, 10);
    EXPECT_DOUBLE_EQ(lower, -10);
    EXPECT_DOUBLE_EQ(upper, 100);
}

// A distance between two steps takes the larger one. Beyond a day the steps are whole days: 300000
// seconds are about 3.5 days and give 4.
TEST(AxisSteps, ChoosesTheTimeStepOfTheTable) {
    const std::pair<double, double> cases[] = {
        {100000, 2 * 86400},
        {86400.5, 2 * 86400},
        {86400, 86400},
        {43201, 86400},
        {43200, 43200},
        {21601, 43200},
        {10801, 21600},
        {7201, 10800},
        {3601, 7200},
        {1801, 3600},
        {1201, 1800},
        {601, 1200},
        {301, 600},
        {121, 300},
        {61, 120},
        {41, 60},
        {31, 40},
        {16, 30},
        {11, 15},
        {6, 10},
        {3, 5},
        {1.5, 2},
        {1, 1},
        {0.5, 1},
        {300000, 4 * 86400},
    };
    for (const auto& [secondsPerLabel, step] : cases)
        EXPECT_DOUBLE_EQ(TimeStepSeconds(secondsPerLabel), step) << secondsPerLabel;
}

// A text is two blanks and then the number in a field of at least n characters, decimals included.
// With n = 3, -5.0 already fills four characters and gets no further padding.
TEST(AxisSteps, FormatsValueLabelsByTheWiderWholePart) {
    struct Case {
        double upper, lower;
        int32_t decimals;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {100, 0, 0, 90, "   90"},       // "%3.0f"
        {100, 0, 1, 100, "  100.0"},    // n = 3, one decimal
        {10, -10, 1, -5, "  -5.0"},     // a tie takes the lower bound: "-10", n = 3
        {0.4, -0.3, 2, 0.25, "  0.25"}, // both whole parts are 0: n = 1
        {-1234.5, 2, 0, 7, "      7"},  // "-1234": n = 5
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeValueLabelFormat(c.upper, c.lower, c.decimals).Format(c.value),
                  QString::fromLatin1(c.text))
            << c.upper << " " << c.lower;
}

// Fractions are cut towards zero, so -12.9 gives -12. NaN must land on a limit too, because
// converting it to int directly is undefined.
TEST(AxisSteps, PixelsStayInRangeForFarOrBadValues) {
    EXPECT_EQ(ToPixel(12.9), 12);
    EXPECT_EQ(ToPixel(-12.9), -12);
    EXPECT_EQ(ToPixel(1e300), 1 << 30);
    EXPECT_EQ(ToPixel(-1e300), -(1 << 30));
    EXPECT_EQ(ToPixel(std::nan("")), -(1 << 30));
}

// The fraction counts forward from midnight even for negative days: -1.25 is 29 December plus a
// quarter day, 6:00. Times round to whole seconds, so 36526.999999, less than a tenth of a second
// before midnight, becomes the next day.
TEST(GraphDateTime, ConvertsOleDatesBothWays) {
    const std::pair<double, QDateTime> cases[] = {
        {0.0, QDateTime(QDate(1899, 12, 30), QTime(0, 0))},
        {-1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0))},
        {39804.0 + (11 * 3600 + 22 * 60 + 22) / 86400.0, QDateTime(QDate(2008, 12, 22), QTime(11, 22, 22))},
        {36526.999999, QDateTime(QDate(2000, 1, 2), QTime(0, 0))},
    };
    for (const auto& [days, dateTime] : cases) {
        EXPECT_EQ(DateTimeFromOle(days), dateTime) << days;
        // The tolerance of 1e-5 days is 0.864 seconds, enough for the half second that rounding
        // can take away.
        EXPECT_NEAR(OleDateFrom(DateTimeFromOle(days)), days, 1e-5);
    }
}

TEST(GraphDateTime, DaysBeyondAnyCalendarGiveNoDate) {
    EXPECT_FALSE(DateTimeFromOle(1e300).isValid());
    EXPECT_FALSE(DateTimeFromOle(-1e300).isValid());
    EXPECT_FALSE(DateTimeFromOle(std::nan("")).isValid());
}

TEST(GraphDateTime, LabelTextsAreTheLocalesDateAndTimeWithoutZone) {
    const QDateTime moment(QDate(2008, 12, 22), QTime(11, 22, 22));
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(DateOnlyText(moment, german), QStringLiteral("22.12.2008"));
    EXPECT_EQ(TimeOnlyText(moment, german), QStringLiteral("11:22:22"));
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(DateOnlyText(moment, english), QStringLiteral("12/22/2008"));
    // Only the digits are compared, since the blank before the AM or PM mark differs between
    // releases of the locale data.
    EXPECT_TRUE(TimeOnlyText(moment, english).startsWith(QStringLiteral("11:22:22")));
}

} // namespace
