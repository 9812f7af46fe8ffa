// A vibration logger's rules without a window: the measuring duration typed,
// stepped and cut by a changed interval against the bounds 1 to 240 s; its
// two frames to the twip; its interval text.
#include "tests/ui/main/MemoryGeometry.h"

#include "ui/start/DurationRules.h"
#include "ui/start/StartBuilders.h"
#include "ui/start/VibrationFrames.h"

#include <gtest/gtest.h>

namespace {

using namespace start_duration;
using namespace Qt::StringLiterals;

// Bounds come first, the interval second, and the result is true only when the interval did the
// cutting. So 500 under an hour becomes 240 and returns false, while 500 under 100 s becomes 240,
// then 100, and returns true.
TEST(DurationRules, ATypedNumberIsBoundedThenCutToTheInterval) {
    const struct {
        const char* what;
        double typed;
        int interval;
        double stored;
        bool cut; // the box is rewritten at once
    } cases[] = {
        {"above a 10 s interval", 12, 10, 10, true},
        {"equal to the interval", 10, 10, 10, false},
        {"one second more", 11, 10, 10, true},
        {"0 is raised to the minimum", 0, 10, 1, false},
        {"500 under an hour is lowered to the maximum, the text stays", 500, 3600, 240, false},
        {"500 under 100 s is cut to the interval", 500, 100, 100, true},
        {"decimals are kept", 20.4, 3600, 20.4, false},
        {"a negative number", -5, 3600, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The members are value, minimum and maximum. The starting 7 is no row's expected result,
        // so a call that stored nothing would fail.
        DurationTable table{7, 1, 240};
        EXPECT_EQ(Typed(table, c.typed, c.interval), c.cut);
        EXPECT_EQ(table.Value, c.stored);
    }
}

// A step moves by 1 and then obeys the same limits as typing: 10 + 1 under an interval of 10 s
// falls back to 10. Fractions survive, as 20.4 becomes 21.4.
TEST(DurationRules, ArrowsStepByOneWithinTheBoundsAndTheInterval) {
    const struct {
        const char* what;
        double from;
        int direction;
        int interval;
        double stored;
    } cases[] = {
        {"down at the minimum keeps 1", 1, -1, 60, 1},
        {"up at the maximum keeps 240", 240, +1, 3600, 240},
        {"up at the interval keeps the interval", 10, +1, 10, 10},
        {"up", 5, +1, 60, 6},
        {"down", 5, -1, 60, 4},
        {"up from a decimal", 20.4, +1, 60, 21.4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DurationTable table{c.from, 1, 240};
        Stepped(table, c.direction, c.interval);
        EXPECT_EQ(table.Value, c.stored);
    }
}

TEST(DurationRules, AShorterIntervalCutsALongerDuration) {
    DurationTable table{30, 1, 240};
    // The return value tells whether the duration changed, so the caller knows when the box needs
    // new text.
    EXPECT_TRUE(CappedToInterval(table, 20));
    EXPECT_EQ(table.Value, 20);
    // A longer interval does not restore the earlier 30; the cut is final. An interval equal to
    // the duration changes nothing either.
    EXPECT_FALSE(CappedToInterval(table, 60));
    EXPECT_EQ(table.Value, 20);
    EXPECT_FALSE(CappedToInterval(table, 20));
}

TEST(VibrationFrames, TheDurationRowWithItsArrowsAsWideAsTheBoxAndARightMarginOfTwiceTheLeft) {
    main_tests::MemoryGeometry g;
    // The frame has no margins of its own in the store: the left 100 and top 195 expected below
    // are those of this label.
    g[u"lblLoggerID"_s].box = {100, 195, 500, 195};
    g[u"lblMeasuringLength"_s].box = {0, 0, 2000, 195};
    g[u"txtMeasuringLength"_s];
    g[u"udMeasuringLength"_s].box = {0, 0, 240, 315};
    g[u"lblMeasuringLengthWorth"_s].box = {0, 0, 100, 195};
    g[u"fraMeasuringLength"_s];

    start_layouts::Layout_fraMeasuringLength(g, 120);

    // H = 195 + 120; Wt = 300 + 120.
    EXPECT_EQ(g.Box(u"lblMeasuringLength"_s), (ui::TwipsBox{100, 255, 2000, 195}));
    EXPECT_EQ(g.Box(u"txtMeasuringLength"_s), (ui::TwipsBox{2150, 195, 420, 315}));
    // The arrows start where the box ends, 2150 + 420, and take its width of 420 in place of the
    // 240 they had.
    EXPECT_EQ(g.Box(u"udMeasuringLength"_s), (ui::TwipsBox{2570, 195, 420, 315}));
    EXPECT_EQ(g.Box(u"lblMeasuringLengthWorth"_s), (ui::TwipsBox{3040, 255, 100, 195}));
    // The unit label ends at 3140; twice the left margin follows. The height is 195 + 315 + 50.
    EXPECT_EQ(g.Box(u"fraMeasuringLength"_s), (ui::TwipsBox{0, 0, 3140 + 200, 560}));
}

TEST(VibrationFrames, FourOptionsInOneRowAsWideAsTheWidestAndARightMarginOfTwiceTheLeft) {
    main_tests::MemoryGeometry g;
    g[u"lblLoggerID"_s].box = {100, 195, 500, 195};
    const QString captions[] = {u"ma&ximum"_s, u"&high"_s, u"&medium"_s, u"&low"_s};
    for (int k = 0; k < 4; ++k)
        g[u"optSensitivity_%1"_s.arg(k)].caption = captions[k];
    g[u"fraSensitivity"_s];

    start_layouts::Layout_fraSensitivity(g);

    // Wo = 800 + H (315).
    const float lefts[] = {100, 1265, 2430, 3595};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(g.Box(u"optSensitivity_%1"_s.arg(k)), (ui::TwipsBox{lefts[k], 195, 1115, 315})) << k;
    EXPECT_EQ(g.Box(u"fraSensitivity"_s), (ui::TwipsBox{0, 0, 4710 + 200, 560}));
}

// The duration is capped at the interval before it is written, so 30 s under 20 s ends in 14, hex
// for 20. Halves round to the even number: 2.5 gives 02 and 3.5 gives 04. One hour is 0E10 in hex
// and appears as 0F10, its high byte raised by one.
TEST(VibrationBuilder, TheIntervalTextCarriesTheDurationNeverLongerThanTheInterval) {
    const struct {
        QTime interval;
        double duration;
        std::string text;
    } cases[] = {
        {QTime(0, 1), 1, "013C01"},   {QTime(18, 0), 240, "FE20F0"}, {QTime(0, 0, 1), 1, "010101"},
        {QTime(1, 0), 240, "0F10F0"}, {QTime(0, 0, 20), 30, "011414"}, {QTime(0, 1), 2.5, "013C02"},
        {QTime(0, 1), 3.5, "013C04"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(start_builders::VibrationIntervalText(c.interval, c.duration), c.text)
            << c.interval.toString().toStdString() << " " << c.duration;
}

} // namespace
