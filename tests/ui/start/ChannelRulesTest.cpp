// The rules of the two-channel pages without a window: their arrangement on
// the in-memory store.
#include "TestSupport.h"
#include "tests/ui/main/MemoryGeometry.h"

#include "ui/start/ChannelLayouts.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// The frames' controls as the fills leave them: captions 100 twips a
// character, 195 high; the limit boxes and arrows before the layout 240 wide.
main_tests::MemoryGeometry ChannelWindow() {
    main_tests::MemoryGeometry g;
    g[u"lblLoggerID"_s].box = {100, 195, 1000, 195};
    g[u"fraLoggerInfo"_s].box = {100, 10, 3000, 1400};
    g[u"chkAxleX"_s].caption = u"Humidity"_s;
    g[u"chkAxleY"_s].caption = u"Temperature"_s;
    g[u"fraAxleSwith"_s];
    g[u"chkStartThresholdSwith61"_s].caption = u"&Account for"_s;
    g[u"lblAxleX"_s].box = {0, 0, 900, 195};
    g[u"lblAxleY"_s].box = {0, 0, 1200, 195};
    for (const QString& axle : {u"X"_s, u"Y"_s}) {
        g[u"lblUpperLimitingValue61"_s + axle].box = {0, 0, 1300, 195};
        g[u"lblUnderLimitingValue61"_s + axle].box = {0, 0, 1300, 195};
        for (const char* control : {"txtUpperLimitingValue61", "udUpperLimitingValue61",
                                    "txtUnderLimitingValue61", "udUnderLimitingValue61"})
            g[QString::fromLatin1(control) + axle].box = {0, 0, 240, 315};
    }
    g[u"fraStartThreshold61"_s];
    g[u"fraLoggerSettings"_s];
    for (const char* button : {"cmdCarryOut", "cmdCancel", "cmdText"})
        g[QString::fromLatin1(button)].caption = u"12345"_s;
    g[u"cmdCalibrate"_s].caption = u"&Calibration"_s;
    g[u"cmdCalibrate"_s].shown = false;
    g[u"cmdText"_s].shown = false;
    g.availableArea = {0, 0, 15360, 11520};
    return g;
}

TEST(ChannelLayouts, TheChannelBoxesShareOneWidth) {
    main_tests::MemoryGeometry g = ChannelWindow();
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
    const float tx = 510 + 195 + 50 + 60;
    EXPECT_EQ(g.Top(u"lblUpperLimitingValue61X"_s), tx);
    EXPECT_EQ(g.Box(u"txtUpperLimitingValue61X"_s), (ui::TwipsBox{1450, tx - 60, 620, 315}));
    EXPECT_EQ(g.Box(u"udUpperLimitingValue61X"_s), (ui::TwipsBox{2070, tx - 60, 620, 315}));
    EXPECT_EQ(g.Left(u"lblUnderLimitingValue61X"_s), 2740);
    EXPECT_EQ(g.Box(u"txtUnderLimitingValue61X"_s), (ui::TwipsBox{4090, tx - 60, 620, 315}));
    EXPECT_EQ(g.Box(u"udUnderLimitingValue61X"_s), (ui::TwipsBox{4710, tx - 60, 620, 315}));
    // lblAxleY right under the X boxes, with no gap.
    EXPECT_EQ(g.Top(u"lblAxleY"_s), tx - 60 + 315);
    const float ty = tx - 60 + 315 + 195 + 110;
    for (const char* control : {"txtUpperLimitingValue61", "udUpperLimitingValue61",
                                "txtUnderLimitingValue61", "udUnderLimitingValue61"}) {
        const QString x = QString::fromLatin1(control) + u'X';
        const QString y = QString::fromLatin1(control) + u'Y';
        EXPECT_EQ(g.Box(y), (ui::TwipsBox{g.Left(x), ty - 60, g.Width(x), 315})) << control;
    }
    EXPECT_EQ(g.Left(u"lblUnderLimitingValue61Y"_s), 2740);
    EXPECT_EQ(g.Box(u"fraStartThreshold61"_s),
              (ui::TwipsBox{100, 1410, 4710 + 620 + 100, ty - 60 + 315 + 50}));
}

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
        g[u"chkStartThresholdSwith61"_s].caption = QString(static_cast<qsizetype>(c.switchCaption), u'A');
        g[u"lblAxleY"_s].box.width = c.axleYLabel;
        start_layouts::Layout_fraStartThreshold61(g);
        EXPECT_EQ(g.Left(u"lblUnderLimitingValue61Y"_s), c.underLabelLeft);
        EXPECT_EQ(g.Left(u"txtUnderLimitingValue61Y"_s), 4090);
        EXPECT_EQ(g.Width(u"fraStartThreshold61"_s), c.width);
    }
}

TEST(ChannelLayouts, TheFourFramesInOneColumnAndTheButtonRows) {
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
        g[u"fraAxleSwith"_s].box = {100, 10, 3080, 560};
        g[u"fraStartThreshold61"_s].box = {100, 1410, 5430, 1680};
        g[u"fraLoggerSettings"_s].box = {100, 10, 4600, 2200};
        start_layouts::ArrangeChannelColumn(g, c.buttons, c.measuredOnly);
        EXPECT_EQ(g.Box(u"fraLoggerInfo"_s), (ui::TwipsBox{100, 10, 5430, 1400}));
        EXPECT_EQ(g.Box(u"fraAxleSwith"_s), (ui::TwipsBox{100, 1460, 5430, 560}));
        EXPECT_EQ(g.Box(u"fraStartThreshold61"_s), (ui::TwipsBox{100, 2070, 5430, 1680}));
        EXPECT_EQ(g.Box(u"fraLoggerSettings"_s), (ui::TwipsBox{100, 3800, 5430, 2200}));
        EXPECT_EQ(g.Top(u"cmdCarryOut"_s), 6050);
        EXPECT_EQ(g.Width(u"cmdCarryOut"_s), c.buttonWidth);
        EXPECT_EQ(g.Width(u"cmdCancel"_s), c.buttonWidth);
        EXPECT_EQ(g.Shown(u"cmdCalibrate"_s), c.calibrate);
        const float middle = g.clientWidth / 2;
        if (c.calibrate) {
            EXPECT_EQ(g.Left(u"cmdCalibrate"_s), middle - c.buttonWidth / 2);
        } else {
            EXPECT_EQ(g.Left(u"cmdCarryOut"_s), middle - 25 - c.buttonWidth);
            EXPECT_EQ(g.Left(u"cmdCancel"_s), middle + 25);
        }
    }
}

} // namespace
