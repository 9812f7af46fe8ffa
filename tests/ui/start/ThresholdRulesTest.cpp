// The rules of the threshold pages without a window: the start records of
// their builders, read back as the start sequences read them, and their
// arrangement on the in-memory store.
#include "BuilderFixture.h"
#include "StartWindowGeometry.h"
#include "TestSupport.h"

#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "core/LoggerTable.h"
#include "core/LoggerTypes.h"
#include "logger/StartSequence.h"
#include "ui/start/StartBuilders.h"
#include "ui/start/StartLayouts.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// An empty subclass gives the builder tests a suite name of their own while the set-up and
// clean-up stay in the shared fixture.
class ThresholdBuilders : public start_tests::BuilderTest {};

// The V40, V41, V42 and V45 rows carry each limit as a hex byte of the rounded limit plus 60, the
// upper one first: 35 and 20 give 95 and 80, so 5F50. The V43, V50 and V80 rows carry decimal text
// instead, with a tab between the limits and the decimal sign of the current locale. Halves go to
// the even number, so 21.5 becomes 22 and 20.5 becomes 20.
TEST_F(ThresholdBuilders, TheWorkedRows) {
    const struct {
        const char* what;
        float version;
        int16_t position;
        bool german;
        double upper;
        double lower;
        int threshold;
        int resolution;
        std::string parameters;
        // A ticked threshold adds 8. On the V40 to V42 rows resolution option 0 adds 1 and option
        // 2 adds 2, so ticked with option 2 gives 10, and -1 adds nothing. The V45 and V80 rows
        // carry the 1 with no option given; the V43 and V50 rows have at most the 8.
        uint8_t bits;
    } cases[] = {
        {"4.0 defaults", LoggerType::V40, 0, false, 35, 20, 0, 2, "5F50", 2},
        {"4.0 ticked, fine", LoggerType::V41, 0, false, 35, 20, 1, 0, "5F50", 9},
        {"4.0 bounds", LoggerType::V42, 0, false, 120, -40, 1, 0, "B414", 9},
        {"4.0 coarse", LoggerType::V40, 0, false, 85, -20, 1, 2, "9128", 10},
        {"4.0 all loggers", LoggerType::V40, -2, false, 105, 0, 0, -1, "A53C", 0},
        {"4.0 halves to even", LoggerType::V40, 0, false, 21.5, 20.5, 0, 2, "5250", 2},
        {"4.5 unticked", LoggerType::V45, 0, false, 35, 20, 0, -1, "5F50", 1},
        {"4.5 ticked", LoggerType::V45, -2, false, 35, 20, 1, -1, "5F50", 9},
        {"4.3 ticked", LoggerType::V43, 0, false, 30, 10, 1, -1, "30\t10", 8},
        {"4.3 German", LoggerType::V43, 0, true, 20.25, 10, 0, -1, "20,25\t10", 0},
        {"4.3 all loggers", LoggerType::V43, -2, false, 1019, 0, 0, -1, "1019\t0", 0},
        {"5.0", LoggerType::V50, 0, false, 40, 30, 0, -1, "40\t30", 0},
        {"5.0 German", LoggerType::V50, 0, true, 40, 37.4, 1, -1, "40\t37,4", 8},
        {"8.0 defaults", LoggerType::V80, 0, false, 2, 1, 0, -1, "2\t1", 1},
        {"8.0 typed", LoggerType::V80, 0, false, 2.25, 0.5, 1, -1, "2.25\t0.5", 9},
        {"8.0 German", LoggerType::V80, 0, true, 2.25, 0.5, 1, -1, "2,25\t0,5", 9},
        {"8.0 a tenth", LoggerType::V80, 0, false, 2.5, 0.1, 1, -1, "2.5\t0.1", 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The locale lives for one pass, so it covers both the building and the reading back of a
        // row and cannot reach the next one.
        const ScopedLocale locale(c.german ? QLocale(QLocale::German, QLocale::Germany)
                                           : QLocale(QLocale::English, QLocale::UnitedKingdom));
        // The rows share record 0, and a row with position 0 leaves JobStart in it; without this
        // reset a later row for all loggers would find that job and fail.
        modGlobal.Loggers[0].Job = LoggerJob::JobNone;
        // No row expects one of these four high bits, so a builder that merely added its own bits
        // to the old byte would fail.
        modGlobal.StartSettings.OptionBits = 0xF0; // what an earlier start left
        start_builders::StartInputs in{c.position, u"Shed"_s, QDateTime(QDate(2024, 5, 14), QTime(10, 32)),
                                       QTime(0, 1), 0};
        // Lower before upper here, the reverse of the order in the record's parameters.
        in.limits = {c.lower, c.upper};
        in.thresholdValue = c.threshold;
        in.resolutionOption = c.resolution;
        // The checks below read a shared global record, which says nothing about this row unless
        // the build succeeded, so a failure ends the test.
        ASSERT_TRUE(start_builders::BuildStartSettings(c.version, in));
        const StartSettingsRecord& s = modGlobal.StartSettings;
        EXPECT_EQ(s.TypeParameters, c.parameters);
        EXPECT_EQ(s.OptionBits, c.bits);
        EXPECT_EQ(s.TargetIndex, c.position);
        EXPECT_EQ(s.NewName, u"Shed"_s);
        // Position -2 addresses all loggers: it still becomes the target, but record 0 is not
        // marked for a start of its own.
        EXPECT_EQ(modGlobal.Loggers[0].Job, c.position >= 0 ? LoggerJob::JobStart : LoggerJob::JobNone);
        // Only the text form holds a tab; the hex pairs have no fields to split. Fields count from
        // 1, and reading them while the row's locale is still set must give back the exact number,
        // for example 20.25 from "20,25".
        if (c.parameters.find('\t') != std::string::npos) {
            const QStringList fields = logger::ParameterFields(s.TypeParameters);
            EXPECT_EQ(logger::FieldNumber(fields, 1), c.upper);
            EXPECT_EQ(logger::FieldNumber(fields, 2), c.lower);
        }
    }
}

// The frames' controls as the fills leave them: captions 100 twips a
// character, 195 high; every box and up-down 240 wide.
main_tests::MemoryGeometry ThresholdWindow() {
    main_tests::MemoryGeometry g = start_tests::StartWindowGeometry();
    // The ampersand counts as a character in the expected widths: these twelve give the 1200 of
    // the check box below.
    g[u"chkStartThresholdSwith"_s].caption = u"&Account for"_s;
    for (const char* label : {"lblUpperLimitingValue", "lblUnderLimitingValue"})
        g[QString::fromLatin1(label)].box = {0, 0, 1300, 195};
    for (const char* control : {"txtUpperLimitingValue", "udUpperLimitingValue", "txtUnderLimitingValue",
                                "udUnderLimitingValue"})
        g[QString::fromLatin1(control)].box = {0, 0, 240, 315};
    // The bare index expression is there for its effect: it enters the frame in the store, with
    // nothing set, so that the layout finds it.
    g[u"fraStartThreshold"_s];
    g[u"fraLoggerSettings"_s];
    g[u"fraMeasuringSolution"_s].caption = u"Resolution"_s;
    for (int k = 0; k < 3; ++k)
        g[u"optMeasuringSolution_%1"_s.arg(k)].caption = k == 2 ? u"0,&5 °C"_s : u"0,&1 °C"_s;
    // Hidden, yet it keeps its caption and its place, because the two outer options are positioned
    // from it.
    g[u"optMeasuringSolution_1"_s].shown = false;
    return g;
}

TEST(ThresholdLayouts, TheUpperArrowsOverlapTheirBoxByFiftyTheLowerNone) {
    main_tests::MemoryGeometry g = ThresholdWindow();
    start_layouts::Layout_fraStartThreshold(g, u"1020"_s);
    // H = 195 + 120; Wt = 400 + 120.
    EXPECT_EQ(g.Box(u"chkStartThresholdSwith"_s), (ui::TwipsBox{100, 195, 1200 + 315, 315}));
    // The label is centred on its box. The box starts 50 below the check box's bottom of 510, and
    // half of 315 - 195 puts the label 60 lower, at 620.
    EXPECT_EQ(g.Box(u"lblUpperLimitingValue"_s), (ui::TwipsBox{100, 510 + 110, 1300, 195}));
    EXPECT_EQ(g.Box(u"txtUpperLimitingValue"_s), (ui::TwipsBox{1450, 560, 520, 315}));
    // The upper box ends at 1450 + 520 = 1970 and its arrows start at 1920, while the lower arrows
    // start exactly where their box ends. The lower label is placed from the upper arrows, so a
    // change to this overlap moves the rest of the row too.
    EXPECT_EQ(g.Right(u"txtUpperLimitingValue"_s) - g.Left(u"udUpperLimitingValue"_s), 50);
    EXPECT_EQ(g.Left(u"udUnderLimitingValue"_s), g.Right(u"txtUnderLimitingValue"_s));
    EXPECT_EQ(g.Width(u"udUpperLimitingValue"_s), 240);
    EXPECT_EQ(g.Width(u"udUnderLimitingValue"_s), 240);
    EXPECT_EQ(g.Left(u"lblUnderLimitingValue"_s), g.Right(u"udUpperLimitingValue"_s) + 100);
    EXPECT_EQ(g.Width(u"txtUnderLimitingValue"_s), 520);
    // The height is the box's top of 560, its 315 and 50 beneath; the width closes 100 after the
    // lower arrows.
    EXPECT_EQ(g.Box(u"fraStartThreshold"_s),
              (ui::TwipsBox{100, 1410, g.Right(u"udUnderLimitingValue"_s) + 100, 560 + 315 + 50}));
}

TEST(ThresholdLayouts, TheResolutionOptionsLieAroundTheHiddenMiddleSlot) {
    main_tests::MemoryGeometry g = ThresholdWindow();
    start_layouts::Layout_fraMeasuringSolution(g);
    // Beside the info frame; the middle option at Int(1500 / 2) - Int(195 / 2).
    EXPECT_EQ(g.Left(u"fraMeasuringSolution"_s), 3200);
    EXPECT_EQ(g.Top(u"fraMeasuringSolution"_s), 10);
    EXPECT_EQ(g.Height(u"fraMeasuringSolution"_s), 1400);
    // Each half is cut to a whole number before the subtraction: 750 - 97 = 653. The outer options
    // then lie one option height and 50 away, at 408 and 898.
    EXPECT_EQ(g.Box(u"optMeasuringSolution_1"_s), (ui::TwipsBox{100, 653, 700 + 195 + 100, 195}));
    EXPECT_EQ(g.Top(u"optMeasuringSolution_0"_s), 653 - 195 - 50);
    EXPECT_EQ(g.Top(u"optMeasuringSolution_2"_s), 653 + 195 + 50);
    // The caption + 250 is wider than 2M + the options.
    EXPECT_EQ(g.Width(u"fraMeasuringSolution"_s), 1000 + 250);
}

TEST(ThresholdLayouts, TheTemperatureInfoFrameSpansTheRowOverTheHiddenResolutionFrame) {
    main_tests::MemoryGeometry g = ThresholdWindow();
    g[u"fraMeasuringSolution"_s].box = {3200, 10, 1250, 1400};
    // Being hidden does not take the frame out of the sum: its 1250 still counts towards the width
    // of the column.
    g[u"fraMeasuringSolution"_s].shown = false;
    g[u"fraStartThreshold"_s].box = {100, 1410, 4000, 900};
    g[u"fraLoggerSettings"_s].box = {100, 10, 3800, 2200};
    start_layouts::ArrangeResolutionColumn(g, {start_layouts::kCalibrate, 100});
    // This comes to 4300, more than the 4000 and 3800 the two lower frames start with, so both are
    // widened to it.
    const float width = 3000 + 1250 + 50;
    EXPECT_EQ(g.Box(u"fraLoggerInfo"_s), (ui::TwipsBox{100, 10, width, 1400}));
    // Moved from 3200 to 3150, it ends at 4400, the same right edge as the info frame that now
    // reaches across it.
    EXPECT_EQ(g.Box(u"fraMeasuringSolution"_s), (ui::TwipsBox{3150, 10, 1250, 1400}));
    // Frames follow each other at a distance of 50: 10 + 1400 + 50 = 1460, then 1460 + 900 + 50 =
    // 2410.
    EXPECT_EQ(g.Box(u"fraStartThreshold"_s), (ui::TwipsBox{100, 1460, width, 900}));
    EXPECT_EQ(g.Box(u"fraLoggerSettings"_s), (ui::TwipsBox{100, 2410, width, 2200}));
    EXPECT_EQ(g.clientWidth, width + 200);
    EXPECT_TRUE(g.Shown(u"cmdCalibrate"_s));
    EXPECT_EQ(g.Height(u"cmdCarryOut"_s), 295);
}

TEST(ThresholdLayouts, TheColumnsInfoMarginAndButtonHeights) {
    const struct {
        const char* what;
        float infoMargin;
        // An empty button name asks for neither extra button; the number is what the button height
        // adds to the caption's 195.
        start_layouts::ButtonRow buttons;
        float width;
        bool calibrate;
        bool deliveryData;
    } cases[] = {
        {"4.3", 0, {start_layouts::kCalibrate, 100}, 3000, true, false},
        {"4.5 one logger", 50, {start_layouts::kDeliveryData, 120}, 3050, false, true},
        {"4.5 all loggers", 50, {QString(), 120}, 3050, false, false},
        {"5.0", 0, {start_layouts::kCalibrate, 120}, 3000, true, false},
        {"8.0", 50, {QString(), 100}, 3050, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        main_tests::MemoryGeometry g = ThresholdWindow();
        // Both frames are narrower than the info frame's 3000, so that frame plus its margin
        // decides the common width, 3050 for a margin of 50.
        g[u"fraStartThreshold"_s].box = {100, 1410, 2900, 900};
        g[u"fraLoggerSettings"_s].box = {100, 10, 2950, 2200};
        start_layouts::ArrangeThresholdColumn(g, c.infoMargin, c.buttons);
        for (const char* frame : {"fraLoggerInfo", "fraStartThreshold", "fraLoggerSettings"})
            EXPECT_EQ(g.Width(QString::fromLatin1(frame)), c.width);
        EXPECT_EQ(g.Height(u"cmdCarryOut"_s), 195 + c.buttons.heightAllowance);
        EXPECT_EQ(g.Shown(u"cmdCalibrate"_s), c.calibrate);
        EXPECT_EQ(g.Shown(u"cmdText"_s), c.deliveryData);
        EXPECT_EQ(g.Top(u"cmdCarryOut"_s), g.Bottom(u"fraLoggerSettings"_s) + 50);
    }
}

} // namespace
