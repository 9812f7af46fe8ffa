// The rules of the two-channel pages without a window: their start records,
// read back as the start sequences read them, the limits taken from a
// logger, and their arrangement on the in-memory store.
#include "BuilderFixture.h"
#include "StartWindowGeometry.h"
#include "TestSupport.h"

#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "core/LoggerTable.h"
#include "core/LoggerTypes.h"
#include "logger/StartSequence.h"
#include "ui/start/ChannelLayouts.h"
#include "ui/start/ChannelLimits.h"
#include "ui/start/StartBuilders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace Qt::StringLiterals;

// Feeds the builders directly with what the dialog would read from its controls. The base fixture
// supplies the logger at position 0 and resets the global state that the builders write to.
class ChannelBuilders : public start_tests::BuilderTest {
protected:
    // One logger's start with the limits X lower, X upper, Y lower, Y upper.
    static start_builders::StartInputs Inputs(std::vector<double> limits) {
        // Switches and channel boxes are left as the struct sets them up, which is unticked; a
        // case sets those it needs, and the one without channels relies on it.
        start_builders::StartInputs in;
        in.position = 0;
        in.name = u"Shed"_s;
        in.start = QDateTime(QDate(2024, 5, 14), QTime(10, 32));
        in.interval = QTime(0, 1);
        in.limits = std::move(limits);
        return in;
    }
};

// Every row gives the limits, the three check states and the record they must produce. In the
// option bits 8 stands for the threshold switch, 2 for X off and 4 for Y off, so Y alone with the
// switch ticked is 8 + 2 = 10, and X alone with it is 8 + 4 = 12.
TEST_F(ChannelBuilders, TheWorkedRowsAndTheChannelStates) {
    const struct {
        const char* what;
        float version;
        bool german;
        std::vector<double> limits; // X lower, X upper, Y lower, Y upper
        int x;
        int y;
        // Check states as numbers: 0 unticked, 1 ticked, 2 greyed. A greyed switch does not set
        // bit 8, although on the page it enables the rows like a ticked one.
        int threshold;
        std::string parameters;
        uint8_t bits;
    } cases[] = {
        {"5.2 all, unchanged", LoggerType::V52, false, {40, 70, 20, 30}, 1, 1, 0, "70\t40\t30\t20", 0},
        {"5.1 Y only, typed", LoggerType::V51, false, {20, 30, 20, 25.5}, 0, 1, 1, "30\t20\t25.5\t20", 10},
        {"5.1 German", LoggerType::V51, true, {20, 30, 20, 25.5}, 0, 1, 1, "30\t20\t25,5\t20", 10},
        {"5.3 as reported", LoggerType::V53, false, {45, 75, 18, 28}, 1, 1, 1, "75\t45\t28\t18", 8},
        {"5.2 Y off, switch ticked", LoggerType::V52, false, {40, 70, 20, 30}, 1, 0, 1, "70\t40\t30\t20", 12},
        {"5.2 greyed switch", LoggerType::V52, false, {40, 70, 20, 30}, 1, 1, 2, "70\t40\t30\t20", 0},
        {"6.1 all, as filled", LoggerType::V61, false, {-5, 5, -5, 5}, 1, 1, 0, "5\t-5\t5\t-5", 0},
        {"6.1 Y only, typed", LoggerType::V61, false, {-3, 12.5, 0.5, 7}, 0, 1, 1, "12.5\t-3\t7\t0.5", 10},
        {"6.1 X only", LoggerType::V61, false, {-5, 5, -5, 5}, 1, 0, 0, "5\t-5\t5\t-5", 4},
        {"6.1 German", LoggerType::V61, true, {-3, 12.5, 0.5, 7}, 1, 1, 0, "12,5\t-3\t7\t0,5", 0},
        {"6.2 both, threshold", LoggerType::V62, false, {0, 18, -40, 65}, 1, 1, 1, "18\t0\t65\t-40", 8},
        {"6.2 X only", LoggerType::V62, false, {0, 10, -20, 50}, 1, 0, 0, "10\t0\t50\t-20", 4},
        {"6.2 Y only", LoggerType::V62, false, {0, 10, -20, 50}, 0, 1, 0, "10\t0\t50\t-20", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Lives to the end of the pass, so the limits are written and read back under the same
        // language. In German 25.5 is sent as "25,5" and must still come back as 25.5.
        const ScopedLocale locale(c.german ? QLocale(QLocale::German, QLocale::Germany)
                                           : QLocale(QLocale::English, QLocale::UnitedKingdom));
        // Reset on every pass, because the pass before has already set the start job and the check
        // below would otherwise hold without the builder doing anything.
        modGlobal.Loggers[0].Job = LoggerJob::JobNone;
        // None of the expected values has these bits, so the check of OptionBits also proves that
        // the builder replaces the old byte rather than adding to it.
        modGlobal.StartSettings.OptionBits = 0xF0; // what an earlier start left
        start_builders::StartInputs in = Inputs(c.limits);
        in.thresholdValue = 1; // the one-channel switch counts for none of these types
        in.threshold61Value = c.threshold;
        in.axleXValue = c.x;
        in.axleYValue = c.y;
        ASSERT_TRUE(start_builders::BuildStartSettings(c.version, in));
        const StartSettingsRecord& s = modGlobal.StartSettings;
        EXPECT_EQ(s.TypeParameters, c.parameters);
        EXPECT_EQ(s.OptionBits, c.bits);
        EXPECT_EQ(modGlobal.Loggers[0].Job, LoggerJob::JobStart);
        const QStringList fields = logger::ParameterFields(s.TypeParameters);
        // The loop below reads four fields, so a wrong number of them has to stop the case here.
        ASSERT_EQ(fields.size(), 4);
        // Position in the limits of each field sent: X upper, X lower, Y upper, Y lower.
        // FieldNumber counts from 1, so for k = 0 it reads field 1, which must equal limits[1],
        // the X upper limit.
        const size_t sent[] = {1, 0, 3, 2};
        for (qsizetype k = 0; k < 4; ++k)
            EXPECT_EQ(logger::FieldNumber(fields, k + 1), c.limits[sent[k]]) << k;
    }
}

// With no channel ticked, a state the dialog never leaves: 6.1 switches
// nothing off, 5.x and 6.2 both.
TEST_F(ChannelBuilders, NoChannelTicked) {
    // The 6 is both channel bits together, 2 + 4. Limits from -5 to 5 serve all three versions,
    // since this case looks at the option bits alone.
    for (const auto& [version, bits] :
         {std::pair{LoggerType::V61, 0}, std::pair{LoggerType::V62, 6}, std::pair{LoggerType::V51, 6}}) {
        start_builders::StartInputs in = Inputs({-5, 5, -5, 5});
        ASSERT_TRUE(start_builders::BuildStartSettings(version, in));
        EXPECT_EQ(modGlobal.StartSettings.OptionBits, bits) << version;
    }
}

TEST(ChannelLimits, TheReportedLimitsAsTheBoxesKeepThem) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* what;
        std::vector<double> reported;
        // Shows the clamping alone: crossed pairs and hundredths stay as reported, while a value
        // that is not a number becomes the lower bound, 2 for X.
        std::vector<double> record; // the reported values after the fill
        std::vector<double> kept;
    } humidities[] = {
        {"in range", {45, 75, 18, 28}, {45, 75, 18, 28}, {45, 75, 18, 28}},
        {"X upper 120", {40, 120, 20, 30}, {40, 99, 20, 30}, {40, 99, 20, 30}},
        {"Y upper 83 kept, shown as 80", {40, 70, 20, 83}, {40, 70, 20, 83}, {40, 70, 20, 80}},
        {"Y upper 90", {40, 70, 20, 90}, {40, 70, 20, 85}, {40, 70, 20, 80}},
        {"each out of its range", {1, 100, -21, 86}, {2, 99, -20, 85}, {2, 99, -20, 80}},
        {"a tenth", {45.27, 70, 20, 30.25}, {45.27, 70, 20, 30.25}, {45.3, 70, 20, 30.3}},
        {"X crossed", {70, 40, 20, 30}, {70, 40, 20, 30}, {40, 70, 20, 30}},
        {"Y equal after clamping", {40, 70, 81, 84}, {40, 70, 81, 84}, {40, 70, 20, 30}},
        {"equal after rounding", {40, 70, 29.96, 30}, {40, 70, 29.96, 30}, {40, 70, 20, 30}},
        {"not a number", {nan, 70, 20, 30}, {2, 70, 20, 30}, {2, 70, 20, 30}},
        {"more than four", {45, 75, 18, 28, 7}, {45, 75, 18, 28, 7}, {45, 75, 18, 28}},
    };
    for (const auto& c : humidities) {
        SCOPED_TRACE(c.what);
        // A copy, because the fill writes clamped values back through the pointer and the table
        // row has to stay as it is for the comparison.
        std::vector<double> reported = c.reported;
        const start_limits::LimitTables tables = start_fills::HumidityLimits52(&reported);
        EXPECT_EQ(tables.Value, c.kept);
        EXPECT_EQ(reported, c.record);
        // The bounds have one entry for each channel, X first, whereas Value has two, lower and
        // upper.
        EXPECT_EQ(tables.Min, (std::vector<double>{2, -20}));
        EXPECT_EQ(tables.Max, (std::vector<double>{99, 80}));
    }
    // Fewer than four values count as none: the type's own limits are used and the short vector is
    // left alone. A null pointer leads to the same limits.
    std::vector<double> three{45, 75, 18};
    EXPECT_EQ(start_fills::HumidityLimits52(&three).Value, (std::vector<double>{40, 70, 20, 30}));
    EXPECT_EQ(three, (std::vector<double>{45, 75, 18}));
    EXPECT_EQ(start_fills::HumidityLimits52(nullptr).Value, (std::vector<double>{40, 70, 20, 30}));
    EXPECT_EQ(start_fills::HumidityLimits51().Value, (std::vector<double>{20, 30, 20, 30}));

    // For 6.2 the X lower limit is 0 whatever is reported, so the 9 in one row is dropped. An X
    // upper limit of 30 is cut to 27, while -5 gives back the default 18. There is no column for
    // the record, since this fill takes the values as const and cannot change them.
    const struct {
        const char* what;
        std::vector<double> reported;
        std::vector<double> kept;
    } positions[] = {
        {"fresh", {0, 18, -40, 65}, {0, 18, -40, 65}},
        {"X upper 30", {0, 30, -40, 65}, {0, 27, -40, 65}},
        {"X upper -5", {0, -5, -40, 65}, {0, 18, -40, 65}},
        {"X upper 18.04", {9, 18.04, -20, 50}, {0, 18, -20, 50}},
        {"Y crossed", {0, 10, 50, -20}, {0, 10, -40, 65}},
        {"Y beyond both bounds", {0, 10, -50, 70}, {0, 10, -40, 65}},
    };
    for (const auto& c : positions) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(start_fills::PositionLimits62(&c.reported).Value, c.kept);
    }
    // One value is too few to use, so the result is the same as for a logger that was never read.
    const std::vector<double> unread{1};
    EXPECT_EQ(start_fills::PositionLimits62(&unread).Value, (std::vector<double>{0, 18, -40, 65}));
    EXPECT_EQ(start_fills::PositionLimits62(nullptr).Max, (std::vector<double>{27, 65}));
    EXPECT_EQ(start_fills::PositionLimits61().Value, (std::vector<double>{-5, 5, -5, 5}));
    EXPECT_EQ(start_fills::PositionLimits61().Min, (std::vector<double>{-18, -18}));
}

// The frames' controls as the fills leave them: captions 100 twips a
// character, 195 high; the limit boxes and arrows before the layout 240 wide.
main_tests::MemoryGeometry ChannelWindow() {
    // Starts from the window shared by the start tests and adds the controls of the channel pages.
    // A box is left, top, width, height, all in twips.
    main_tests::MemoryGeometry g = start_tests::StartWindowGeometry();
    g[u"chkAxleX"_s].caption = u"Humidity"_s;
    g[u"chkAxleY"_s].caption = u"Temperature"_s;
    g[u"fraAxleSwith"_s];
    g[u"chkStartThresholdSwith61"_s].caption = u"&Account for"_s;
    // Labels get their width directly and the layouts take it as given; check boxes and buttons
    // are measured by their captions instead, with the ampersand counted as a character.
    g[u"lblAxleX"_s].box = {0, 0, 900, 195};
    g[u"lblAxleY"_s].box = {0, 0, 1200, 195};
    for (const QString& axle : {u"X"_s, u"Y"_s}) {
        g[u"lblUpperLimitingValue61"_s + axle].box = {0, 0, 1300, 195};
        g[u"lblUnderLimitingValue61"_s + axle].box = {0, 0, 1300, 195};
        // The narrow 240 differs from the 620 the layout gives, so a box or arrow that it forgets
        // to widen is noticed.
        for (const char* control : {"txtUpperLimitingValue61", "udUpperLimitingValue61",
                                    "txtUnderLimitingValue61", "udUnderLimitingValue61"})
            g[QString::fromLatin1(control) + axle].box = {0, 0, 240, 315};
    }
    g[u"fraStartThreshold61"_s];
    g[u"fraLoggerSettings"_s];
    g[u"cmdCalibrate"_s].caption = u"&Calibration"_s;
    return g;
}

TEST(ChannelLayouts, TheChannelBoxesShareOneWidth) {
    main_tests::MemoryGeometry g = ChannelWindow();
    // "Temperature" has 11 characters, hence 1100, and with H the shared width is 1415. The second
    // box starts 50 after the first, at 1565, and the frame is 2 * 1415 + 50 + 200 = 3080 wide and
    // 560 high.
    start_layouts::Layout_fraAxleSwith(g);
    // H = 195 + 120; the wider caption "Temperature" + H.
    EXPECT_EQ(g.Box(u"chkAxleX"_s), (ui::TwipsBox{100, 195, 1100 + 315, 315}));
    EXPECT_EQ(g.Box(u"chkAxleY"_s), (ui::TwipsBox{100 + 1415 + 50, 195, 1415, 315}));
    EXPECT_EQ(g.Box(u"fraAxleSwith"_s), (ui::TwipsBox{100, 10, 2 * 1415 + 50 + 200, 195 + 315 + 50}));
}

TEST(ChannelLayouts, TheYRowTakesTheXColumnsAndTheArrowsTheBoxWidth) {
    main_tests::MemoryGeometry g = ChannelWindow();
    start_layouts::Layout_fraStartThreshold61(g);
    // H = 315; Wt = "+12,3" + 120 = 620.
    EXPECT_EQ(g.Box(u"chkStartThresholdSwith61"_s), (ui::TwipsBox{100, 195, 1200 + 315, 315}));
    EXPECT_EQ(g.Left(u"lblAxleX"_s), 100);
    EXPECT_EQ(g.Top(u"lblAxleX"_s), 510);
    // Below the switch (195 + 315 = 510) come the axle label's 195, a gap of 50, and 60 by which
    // the row's labels sit lower than its boxes: 815, with the boxes at 755.
    const float tx = 510 + 195 + 50 + 60;
    EXPECT_EQ(g.Top(u"lblUpperLimitingValue61X"_s), tx);
    // The row runs on from the left: 100 + 1300 + 50 = 1450 for the upper box, its arrows at 2070,
    // the lower label at 2070 + 620 + 50 = 2740, its box at 2740 + 1300 + 50 = 4090 and the last
    // arrows at 4710.
    EXPECT_EQ(g.Box(u"txtUpperLimitingValue61X"_s), (ui::TwipsBox{1450, tx - 60, 620, 315}));
    EXPECT_EQ(g.Box(u"udUpperLimitingValue61X"_s), (ui::TwipsBox{2070, tx - 60, 620, 315}));
    EXPECT_EQ(g.Left(u"lblUnderLimitingValue61X"_s), 2740);
    EXPECT_EQ(g.Box(u"txtUnderLimitingValue61X"_s), (ui::TwipsBox{4090, tx - 60, 620, 315}));
    EXPECT_EQ(g.Box(u"udUnderLimitingValue61X"_s), (ui::TwipsBox{4710, tx - 60, 620, 315}));
    // lblAxleY right under the X boxes, with no gap.
    EXPECT_EQ(g.Top(u"lblAxleY"_s), tx - 60 + 315);
    // Here 755 + 315 = 1070 is the top of the Y label; its height and a gap of 110 lead to 1375,
    // which puts the Y boxes at 1315.
    const float ty = tx - 60 + 315 + 195 + 110;
    for (const char* control : {"txtUpperLimitingValue61", "udUpperLimitingValue61",
                                "txtUnderLimitingValue61", "udUnderLimitingValue61"}) {
        const QString x = QString::fromLatin1(control) + u'X';
        const QString y = QString::fromLatin1(control) + u'Y';
        // Left and width are read from the X control rather than written as numbers, since taking
        // over the X columns is the rule being checked.
        EXPECT_EQ(g.Box(y), (ui::TwipsBox{g.Left(x), ty - 60, g.Width(x), 315})) << control;
    }
    EXPECT_EQ(g.Left(u"lblUnderLimitingValue61Y"_s), 2740);
    EXPECT_EQ(g.Box(u"fraStartThreshold61"_s),
              (ui::TwipsBox{100, 1410, 4710 + 620 + 100, ty - 60 + 315 + 50}));
}

// Widths follow the Y row as if its controls ran on from its own labels. With an upper label of
// 1500 the lower label starts at 100 + 1500 + 50 + 1240 + 50 = 2940, and 2940 + 1300 + 50 + 1240 +
// 100 gives 5630, although the boxes themselves stay in the X columns. The switch and the Y
// caption compete with that sum, and the widest wins.
TEST(ChannelLayouts, TheYLowerLabelRunsOnTheYRowAndTheFrameTakesTheWidestCandidate) {
    const struct {
        const char* what;
        float yUpperLabel;
        float yUnderLabel;
        float switchCaption; // characters
        float axleYLabel;
        float underLabelLeft;
        float width;
    } cases[] = {
        {"the rows alike", 1300, 1300, 12, 1200, 2740, 5430},
        {"a wider Y upper label", 1500, 1300, 12, 1200, 2940, 5630},
        {"a wider Y lower label", 1300, 1900, 12, 1200, 2740, 6030},
        {"a long switch caption", 1300, 1300, 60, 1200, 2740, 200 + 6000 + 315},
        {"a long Y caption", 1300, 1300, 12, 6000, 2740, 6200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        main_tests::MemoryGeometry g = ChannelWindow();
        g[u"lblUpperLimitingValue61Y"_s].box.width = c.yUpperLabel;
        g[u"lblUnderLimitingValue61Y"_s].box.width = c.yUnderLabel;
        // Twelve characters match the length of the usual caption "&Account for", so the rows with
        // 12 leave the switch at its normal width.
        g[u"chkStartThresholdSwith61"_s].caption = QString(static_cast<qsizetype>(c.switchCaption), u'A');
        g[u"lblAxleY"_s].box.width = c.axleYLabel;
        start_layouts::Layout_fraStartThreshold61(g);
        EXPECT_EQ(g.Left(u"lblUnderLimitingValue61Y"_s), c.underLabelLeft);
        // The same in every row: this box follows the X labels, which no case changes.
        EXPECT_EQ(g.Left(u"txtUnderLimitingValue61Y"_s), 4090);
        EXPECT_EQ(g.Width(u"fraStartThreshold61"_s), c.width);
    }
}

TEST(ChannelLayouts, TheFourFramesInOneColumnAndTheButtonRows) {
    // The calibration button can be shown, merely measured, or left out. Its caption widens the
    // other buttons in the first two cases; without it the widest caption is 500.
    const struct {
        const char* what;
        start_layouts::ButtonRow buttons;
        QString measuredOnly;
        bool calibrate;
        float buttonWidth;
    } cases[] = {
        // "&Calibration" (1200) widens Execute and Close, but is not shown.
        {"5.x, Calibrate set", {QString(), 100}, start_layouts::kCalibrate, false, 1200 + 295},
        {"5.x, Calibrate not set", {QString(), 100}, QString(), false, 500 + 295},
        {"6.x, Calibrate set", {start_layouts::kCalibrate, 100}, QString(), true, 1200 + 295},
        {"6.x, Calibrate not set", {QString(), 100}, QString(), false, 500 + 295},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        main_tests::MemoryGeometry g = ChannelWindow();
        // The sizes of the first two frames are those the layouts above arrive at. Tops and widths
        // are overwritten by the arrangement, heights are kept.
        g[u"fraAxleSwith"_s].box = {100, 10, 3080, 560};
        g[u"fraStartThreshold61"_s].box = {100, 1410, 5430, 1680};
        g[u"fraLoggerSettings"_s].box = {100, 10, 4600, 2200};
        start_layouts::ArrangeChannelColumn(g, c.buttons, c.measuredOnly);
        // All four frames take the widest width, here the threshold frame's 5430, and follow each
        // other 50 apart: 10 + 1400 + 50 = 1460, then 2070, 3800 and finally 6050 for the buttons.
        EXPECT_EQ(g.Box(u"fraLoggerInfo"_s), (ui::TwipsBox{100, 10, 5430, 1400}));
        EXPECT_EQ(g.Box(u"fraAxleSwith"_s), (ui::TwipsBox{100, 1460, 5430, 560}));
        EXPECT_EQ(g.Box(u"fraStartThreshold61"_s), (ui::TwipsBox{100, 2070, 5430, 1680}));
        EXPECT_EQ(g.Box(u"fraLoggerSettings"_s), (ui::TwipsBox{100, 3800, 5430, 2200}));
        EXPECT_EQ(g.Top(u"cmdCarryOut"_s), 6050);
        EXPECT_EQ(g.Width(u"cmdCarryOut"_s), c.buttonWidth);
        EXPECT_EQ(g.Width(u"cmdCancel"_s), c.buttonWidth);
        EXPECT_EQ(g.Shown(u"cmdCalibrate"_s), c.calibrate);
        const float middle = g.clientWidth / 2;
        // With calibration shown, that button is centred in the window. Otherwise the two
        // remaining ones stand on either side of the middle, 25 away from it each, which leaves 50
        // between them.
        if (c.calibrate) {
            EXPECT_EQ(g.Left(u"cmdCalibrate"_s), middle - c.buttonWidth / 2);
        } else {
            EXPECT_EQ(g.Left(u"cmdCarryOut"_s), middle - 25 - c.buttonWidth);
            EXPECT_EQ(g.Left(u"cmdCancel"_s), middle + 25);
        }
    }
}

} // namespace
