/*
 * Runs the view layouts on a form held in memory and compares the boxes they leave, in twips, with
 * numbers worked out by hand. FormData supplies the starting form; a test changes a few inputs,
 * calls a layout function and reads boxes back. Tests about a change lay the form out, copy it
 * with Boxes, alter one input, lay it out again and let Changes report what differs. Where that
 * whole result is compared, a control that moves unexpectedly fails the test too. The setup layout
 * needs two passes before the copy, as its first still depends on where a frame started.
 */
#include "tests/ui/main/MemoryGeometry.h"

#include "ui/main/layout/ViewLayouts.h"

#include <gtest/gtest.h>

#include <set>

namespace ui {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// TwipsBox. With it a failed comparison prints the four numbers in place of the raw bytes of the
// struct.
void PrintTo(const TwipsBox& box, std::ostream* os) {
    *os << '(' << box.left << ", " << box.top << ", " << box.width << ", " << box.height << ')';
}

} // namespace ui

namespace main_tests {
namespace {

using ui::TwipsBox;

// A window as the form data leaves it: the main toolbar of ten buttons 900
// wide, the logo 1500 x 600, labels that size themselves to their captions.
MemoryGeometry FormData() {
    MemoryGeometry g;
    g.clientWidth = 9900;
    g.clientHeight = 6700;
    // Adds the bar and its buttons, named with a suffix that counts from 1. Button boxes are
    // relative to the bar, so button 3 of the main toolbar starts at (3 - 1) * 900 = 1800 wherever
    // the bar itself stands.
    const auto toolbar = [&](const QString& name, int count, float width, float height) {
        g[name] = {{0, 0, count * width, height}, {}, true, {}, count};
        for (int i = 1; i <= count; ++i)
            g[name + u'_' + QString::number(i)].box = {(i - 1) * width, 0, width, height};
    };
    toolbar(QStringLiteral("tlbButtons"), 10, 900, 900);
    g[QStringLiteral("pctLogo")].box = {0, 0, 1500, 600};
    // Indexing alone creates the entry. These controls start with a default box, and the entry has
    // to exist before a layout runs so that a copy taken by Boxes contains it and Changes can look
    // it up.
    for (const char* name : {"fraMain",
                             "fraMainRemove",
                             "fraGrafik",
                             "lglLogger",
                             "fraDummy",
                             "vkgGrafik",
                             "shpTabBorder",
                             "kbGrafik",
                             "cmdZoomOut",
                             "cmdZoomIn",
                             "fraTabelle",
                             "lgtLogger",
                             "mshLogger",
                             "fraLogger",
                             "txtLoggerCounter",
                             "vsbLoggerCounter",
                             "lgwLogger",
                             "fraParameter",
                             "fraLoggerIDtoClear",
                             "lblLoggerIDtoClear",
                             "fraLoggerScaleValue",
                             "txtScaleValue",
                             "fraSavePath",
                             "txtSavePath",
                             "lblSavePathInfo",
                             "fraTreshold",
                             "txtMax",
                             "txtMiddle",
                             "txtMin",
                             "cmdTresholdOk",
                             "cmdTresholdCancel",
                             "fraGraphTable",
                             "chkGraphTable"})
        g[QString::fromLatin1(name)];
    g[QStringLiteral("pctLogger")].box = {0, 0, 2000, 1500};
    // Width and height of lblInfo_0 to lblInfo_6, in that order. The start view tests build on
    // these: the heights 300, 1500 and 1200 of labels 0, 1 and 3 add up to the block's height, and
    // the widths 600 and 2500 of labels 1 and 2 to its width.
    const float labels[][2] = {{3000, 300}, {600, 1500}, {2500, 1500}, {1500, 1200},
                               {100, 195},  {1400, 195}, {1600, 195}};
    for (int i = 0; i < 7; ++i)
        g[QStringLiteral("lblInfo_%1").arg(i)].box = {0, 0, labels[i][0], labels[i][1]};
    // The logger view.
    g[QStringLiteral("lblSearchCount")].box = {0, 0, 1000, 195};
    g[QStringLiteral("lblSearchLogger_0")].box = {0, 0, 600, 195};
    toolbar(QStringLiteral("tlbLoggerButtons"), 4, 1000, 900);
    // Hidden on purpose in the starting form: the logger toolbar is still expected to be four
    // buttons wide, so this button's state must not count towards the width.
    g[QStringLiteral("tlbLoggerButtons_3")].shown = false;
    // The setup view.
    g[QStringLiteral("fraComType")].box = {105, 210, 9000, 700};
    g[QStringLiteral("lblComPort")] = {{0, 0, 1100, 195}, QStringLiteral("Connection:")};
    // Both lists start hidden, and the setup layout has to show them. Their entries matter for the
    // width: the expected numbers take 100 twips a character, so "USB IrDA" measures 800 and
    // "/dev/ttyS0" 1000.
    g[QStringLiteral("cboComType")] = {
        {0, 0, 3000, 315}, {}, false, {QStringLiteral("RS232"), QStringLiteral("USB IrDA")}};
    g[QStringLiteral("cboComPort")] = {{0, 0, 3000, 315}, {}, false, {QStringLiteral("/dev/ttyS0")}};
    g[QStringLiteral("cboLoggerIDtoClear")].box = {0, 0, 100, 315};
    // The ampersand counts as a character in the expected widths: these seven characters measure
    // 700, not 600.
    g[QStringLiteral("cmdClear")].caption = QStringLiteral("Re&move");
    g[QStringLiteral("lblLoggerType")].box = {0, 0, 1200, 195};
    g[QStringLiteral("cboLoggerType")].box = {0, 0, 100, 300};
    g[QStringLiteral("lblProzent")].box = {0, 0, 150, 195};
    g[QStringLiteral("cmdScaleValueOk")].caption = QStringLiteral("Ed&it");
    g[QStringLiteral("cmdScaleValueCancel")].caption = QStringLiteral("C&ancel");
    g[QStringLiteral("lblSavePath")].box = {0, 0, 1300, 195};
    g[QStringLiteral("cmdSavePath")].caption = QStringLiteral("Bro&wse...");
    g[QStringLiteral("chkTreshold")].caption = QStringLiteral("On / Off");
    for (const char* label : {"lblMax", "lblMiddle", "lblMin"})
        g[QString::fromLatin1(label)].box = {0, 0, 500, 195};
    return g;
}

// Copies the boxes out, so the result keeps the old state while the same geometry is laid out
// again.
std::map<QString, TwipsBox> Boxes(const MemoryGeometry& g) {
    std::map<QString, TwipsBox> boxes;
    for (const auto& [name, control] : g.controls)
        boxes[name] = control.box;
    return boxes;
}

// The controls whose boxes differ, with the differences.
std::map<QString, TwipsBox> Changes(const std::map<QString, TwipsBox>& before,
                                    const std::map<QString, TwipsBox>& after) {
    std::map<QString, TwipsBox> changes;
    for (const auto& [name, box] : after) {
        // Throws if a control is in the later state but not in the earlier one, so both have to
        // come from the same form. A control missing from the later state would go unnoticed, as
        // the loop runs over that one.
        const TwipsBox& old = before.at(name);
        if (!(box == old))
            changes[name] = {box.left - old.left, box.top - old.top, box.width - old.width,
                             box.height - old.height};
    }
    return changes;
}

TEST(StartLayout, TheColumnsStand100RightOfThePictureOrOfTheWiderFeatureText) {
    // The expected left edge is the wider of the two widths plus 150: 2000 and 1500 give 2150,
    // 2000 and 2600 give 2750. The equal pair covers the border between the two cases.
    const struct {
        float picture;
        float features;
        float columns;
    } cases[] = {{2000, 1500, 2150}, {2000, 2000, 2150}, {2000, 2600, 2750}};
    for (const auto& c : cases) {
        MemoryGeometry g = FormData();
        g[QStringLiteral("pctLogger")].box.width = c.picture;
        g[QStringLiteral("lblInfo_3")].box.width = c.features;
        ui::ArrangeStartView(g);
        EXPECT_EQ(g.Left(QStringLiteral("lblInfo_1")), c.columns) << c.features;
        EXPECT_EQ(g.Left(QStringLiteral("lblInfo_2")), c.columns + 600 + 100);
        EXPECT_EQ(g.Top(QStringLiteral("lblInfo_1")), 300 + 50 + 500);
    }
}

TEST(StartLayout, TheBlockIsCentred495BelowTheVisibleCentreAndItsLinkIsRightAligned) {
    MemoryGeometry g = FormData();
    ui::ArrangeStartView(g);
    const TwipsBox frame = g.Box(QStringLiteral("fraMain"));
    // The frame starts at 810 and leaves 10 at either side. Its height runs 1000 past what the
    // other views use, 6880 instead of 5880, so its lower end lies below the window's edge.
    EXPECT_EQ(frame, (TwipsBox{10, 810, 9880, 6700 - 810 - 10 + 1000}));
    const TwipsBox block = g.Box(QStringLiteral("fraMainRemove"));
    const float visibleHeight = 6700 - frame.top;
    // The 495 follows from that extra height. The block is centred in the frame of 6880, at 3440,
    // while the visible part is 6700 - 810 = 5890 high with its centre at 2945; 3440 - 2945 = 495.
    EXPECT_EQ(block.top + block.height / 2, visibleHeight / 2 + 495);
    EXPECT_EQ(block.left + block.width / 2, frame.width / 2);
    // Width: the descriptions' right edge; height: the feature lines' bottom + 500.
    EXPECT_EQ(block.width, 2150 + 600 + 100 + 2500);
    EXPECT_EQ(block.height, 300 + 50 + 1500 + 50 + 1200 + 500);
    const TwipsBox link = g.Box(QStringLiteral("lblInfo_6"));
    EXPECT_EQ(link.Right(), block.width);
    EXPECT_EQ(link.Bottom(), g.Bottom(QStringLiteral("lblInfo_3")));
    EXPECT_EQ(g.Box(QStringLiteral("lblInfo_5")).left, g.Left(QStringLiteral("lblInfo_1")));
    EXPECT_EQ(g.Box(QStringLiteral("lblInfo_5")).top, link.top);
    // The logo ends flush with the frame's right edge at 9890, hence its left of 8390.
    EXPECT_EQ(g.Box(QStringLiteral("pctLogo")), (TwipsBox{10 + 9880 - 1500, 50, 1500, 600}));
}

TEST(StartLayout, AWindowSmallerThanTheBlockGivesItANegativeLeftAndTop) {
    // The frame becomes 2980 x 1180 while the block stays 5350 x 3600. Centring gives a left of
    // (2980 - 5350) / 2 = -1185 and a top of (1180 - 3600) / 2 = -1210, which must not be clamped
    // to 0.
    MemoryGeometry g = FormData();
    g.clientWidth = 3000;
    g.clientHeight = 1000;
    ui::ArrangeStartView(g);
    EXPECT_LT(g.Left(QStringLiteral("fraMainRemove")), 0);
    EXPECT_LT(g.Top(QStringLiteral("fraMainRemove")), 0);
}

TEST(GraphAndTableLayout, AWiderWindowWidensTheFramesAndMovesThePadAndLogo) {
    const struct {
        void (*arrange)(ui::LayoutGeometry&);
        QString legend;
        std::set<QString> widened;
        std::set<QString> moved;
    } views[] = {
        {ui::ArrangeGraphView,
         QStringLiteral("lglLogger"),
         {QStringLiteral("fraGrafik"), QStringLiteral("fraDummy"), QStringLiteral("vkgGrafik"),
          QStringLiteral("shpTabBorder")},
         {QStringLiteral("kbGrafik"), QStringLiteral("cmdZoomOut"), QStringLiteral("cmdZoomIn"),
          QStringLiteral("pctLogo")}},
        {ui::ArrangeTableView,
         QStringLiteral("lgtLogger"),
         {QStringLiteral("fraTabelle"), QStringLiteral("mshLogger")},
         {QStringLiteral("pctLogo")}},
    };
    for (const auto& view : views) {
        MemoryGeometry g = FormData();
        view.arrange(g);
        // Taken after a first layout, so that the differences come from the wider window alone and
        // not from the starting form.
        const auto before = Boxes(g);
        g.clientWidth += 1515;
        view.arrange(g);
        std::map<QString, TwipsBox> expected;
        for (const QString& name : view.widened)
            expected[name] = {0, 0, 1515, 0};
        for (const QString& name : view.moved)
            expected[name] = {1515, 0, 0, 0};
        // Compares the whole map: the named controls must change by exactly these amounts, and any
        // other control that moves or grows is an error. The legend, for one, has to keep its box.
        EXPECT_EQ(Changes(before, Boxes(g)), expected);
    }
}

TEST(GraphAndTableLayout, TheLegendsStand3000WideAndTheirNeighboursFillTheFrame) {
    MemoryGeometry g = FormData();
    ui::ArrangeGraphView(g);
    // The frame is 6700 - 810 - 10 = 5880 high. From it follow the legend's height, 5880 - 200 -
    // 100 = 5580, and its neighbour's left, 100 + 3000 + 100 = 3200, and width, 9880 - 3200 - 100
    // = 6580.
    EXPECT_EQ(g.Box(QStringLiteral("fraGrafik")), (TwipsBox{10, 810, 9880, 5880}));
    EXPECT_EQ(g.Box(QStringLiteral("lglLogger")), (TwipsBox{100, 200, 3000, 5580}));
    EXPECT_EQ(g.Box(QStringLiteral("fraDummy")), (TwipsBox{3200, 120, 6580, 5660}));
    // These two lie inside fraDummy and are relative to it: 6580 - 70 = 6510 and 5660 - 150 = 5510
    // for the graph, 6580 - 20 = 6560 and 5660 - 100 = 5560 for the border.
    EXPECT_EQ(g.Box(QStringLiteral("vkgGrafik")), (TwipsBox{35, 125, 6510, 5510}));
    EXPECT_EQ(g.Box(QStringLiteral("shpTabBorder")), (TwipsBox{10, 100, 6560, 5560}));
    ui::ArrangeTableView(g);
    EXPECT_EQ(g.Box(QStringLiteral("lgtLogger")), (TwipsBox{100, 200, 3000, 5580}));
    EXPECT_EQ(g.Box(QStringLiteral("mshLogger")), (TwipsBox{3200, 200, 6580, 5580}));
}

TEST(GraphAndTableLayout, TheZoomButtonsFillThePadsLowerCorners) {
    MemoryGeometry g = FormData();
    // Gives the second button a size of its own, so that the expected pad of 900 x 600, 60 less
    // each way, cannot come from the toolbar's uniform 900 x 900.
    g[QStringLiteral("tlbButtons_2")].box = {900, 30, 960, 660};
    ui::ArrangeGraphView(g);
    const TwipsBox pad = g.Box(QStringLiteral("kbGrafik"));
    EXPECT_EQ(pad, (TwipsBox{9880 - 900 - 1500 - 200, 90, 900, 600}));
    // The pad is divided into thirds, 300 wide and 200 high. The buttons take the lower row's left
    // and right cells, at offsets 0 and 600, and leave the middle one free.
    EXPECT_EQ(g.Box(QStringLiteral("cmdZoomOut")), (TwipsBox{pad.left, pad.top + 400, 300, 200}));
    EXPECT_EQ(g.Box(QStringLiteral("cmdZoomIn")), (TwipsBox{pad.left + 600, pad.top + 400, 300, 200}));
}

TEST(GraphAndTableLayout, ATallerToolbarMovesTheFramesDownAndShortensThem) {
    for (auto arrange :
         {ui::ArrangeGraphView, ui::ArrangeTableView, ui::ArrangeLoggerView, ui::ArrangeSetupView}) {
        MemoryGeometry g = FormData();
        arrange(g);
        // The second pass settles the setup view, whose first pass still places the transport row
        // by the frame's starting position. Without it that correction would show up among the
        // changes.
        arrange(g);
        const auto before = Boxes(g);
        g[QStringLiteral("tlbButtons")].box.height += 300;
        arrange(g);
        const auto changes = Changes(before, Boxes(g));
        bool frameMoved = false;
        for (const char* frame : {"fraGrafik", "fraTabelle", "fraLogger", "fraParameter"})
            if (changes.count(QString::fromLatin1(frame))) {
                // Top and height change by opposite amounts, so the frame's lower edge stays where
                // it was.
                EXPECT_EQ(changes.at(QString::fromLatin1(frame)), (TwipsBox{0, 300, 0, -300})) << frame;
                frameMoved = true;
            }
        // The loop above skips frames without a change. This keeps a view in which none of the
        // four moved from passing unchecked.
        EXPECT_TRUE(frameMoved);
    }
}

TEST(LoggerLayout, TheToolbarIsThreeOrFourButtonsWideBehindTheFirstMainButtonRightOfTheCounter) {
    // The bar starts 1000 right of the first main button whose left edge is at or beyond 1600.
    // With the bar at 0 the edges are 0, 900, 1800, so 1800 is taken; with the bar at 500 they are
    // 500, 1400, 2300, so 2300 is. If no button reaches that far, 1600 itself serves.
    const struct {
        bool removeShown;
        int mainButtons;
        float mainLeft;
        float left;
        float width;
    } cases[] = {
        // The counter's right edge: 200 + 1000 + 100 + 200 + 100 = 1600; main buttons every 900.
        {true, 10, 0, 1800 + 1000, 4000},
        {false, 10, 0, 1800 + 1000, 3000},
        {true, 2, 0, 1600 + 1000, 4000}, // no button at or right of 1600
        {true, 10, 500, 2300 + 1000, 4000},
        {true, 10, -200, 1600 + 1000, 4000}, // a button edge equal to the counter's right qualifies
    };
    for (const auto& c : cases) {
        MemoryGeometry g = FormData();
        g[QStringLiteral("tlbLoggerButtons_4")].shown = c.removeShown;
        g[QStringLiteral("tlbButtons")].buttons = c.mainButtons;
        g[QStringLiteral("tlbButtons")].box.left = c.mainLeft;
        ui::ArrangeLoggerView(g);
        EXPECT_EQ(g.Box(QStringLiteral("txtLoggerCounter")), (TwipsBox{1300, 600, 300, 295}));
        EXPECT_EQ(g.Box(QStringLiteral("tlbLoggerButtons")), (TwipsBox{c.left, 200, c.width, 900}))
            << c.mainLeft << ' ' << c.mainButtons;
        // The list starts 50 below the toolbar, 200 + 900 + 50 = 1150, and ends 100 above the
        // frame's lower edge.
        EXPECT_EQ(g.Box(QStringLiteral("lgwLogger")), (TwipsBox{100, 1150, 9880 - 220, 5880 - 1150 - 100}));
    }
}

TEST(SetupLayout, TheTransportRowFollowsTheFramesFormerPlaceWithBothListsShown) {
    MemoryGeometry g = FormData();
    ui::ArrangeSetupView(g);
    // The row is placed before its frame moves: the label takes the frame's old left of 105 and
    // its old top of 210 plus 100. The frame then goes to (100, 200), so later passes give 100 and
    // 300.
    EXPECT_EQ(g.Left(QStringLiteral("lblComPort")), 105);
    EXPECT_EQ(g.Top(QStringLiteral("lblComPort")), 310);
    for (int run = 0; run < 2; ++run) {
        // Hides a list that the previous pass had shown, to prove that a further pass brings it
        // back. Running this twice also shows that the positions no longer drift.
        g[QStringLiteral("cboComType")].shown = false;
        ui::ArrangeSetupView(g);
        EXPECT_EQ(g.Left(QStringLiteral("lblComPort")), 100);
        EXPECT_EQ(g.Top(QStringLiteral("lblComPort")), 300);
        EXPECT_EQ(g.Box(QStringLiteral("fraComType")), (TwipsBox{100, 200, 9880 - 200, 300 + 315 + 100}));
        // Each list as wide as its widest entry, its frame and its arrow (twice its height).
        EXPECT_EQ(g.Box(QStringLiteral("cboComType")), (TwipsBox{1300, 300, 800 + 2 * 315, 315}));
        EXPECT_EQ(g.Box(QStringLiteral("cboComPort")), (TwipsBox{2830, 300, 1000 + 2 * 315, 315}));
        EXPECT_TRUE(g.Shown(QStringLiteral("cboComType")));
        EXPECT_TRUE(g.Shown(QStringLiteral("cboComPort")));
    }
    // No wider than the frame leaves; the port list goes below the type list
    // when it does not fit beside it, and the frame grows by that row.
    g.clientWidth = 2500;
    ui::ArrangeSetupView(g);
    EXPECT_EQ(g.Box(QStringLiteral("cboComType")).width, 2280 - 100 - 1300);
    EXPECT_EQ(g.Box(QStringLiteral("cboComPort")), (TwipsBox{1300, 300 + 315 + 50, 2280 - 100 - 1300, 315}));
    EXPECT_EQ(g.Height(QStringLiteral("fraComType")), 300 + 315 + 100 + 315 + 50);
}

TEST(SetupLayout, TheColumnOfFramesAtTheFormsNumbers) {
    MemoryGeometry g = FormData();
    ui::ArrangeSetupView(g);
    // The caption's 700 plus the row height of 315 makes 1015. The explanation starts 50 further
    // right, at 3215, and ends 100 before the inner frame's right edge of 9680.
    EXPECT_EQ(g.Box(QStringLiteral("cmdClear")), (TwipsBox{2150, 300, 700 + 315, 315}));
    EXPECT_EQ(g.Box(QStringLiteral("lblLoggerIDtoClear")), (TwipsBox{3215, 350, 9880 - 300 - 3215, 500}));
    EXPECT_EQ(g.Box(QStringLiteral("fraLoggerIDtoClear")), (TwipsBox{100, 200 + 715 + 100, 9680, 850}));
    EXPECT_EQ(g.Box(QStringLiteral("cboLoggerType")), (TwipsBox{100, 415, 1500, 300}));
    EXPECT_EQ(g.Box(QStringLiteral("txtScaleValue")), (TwipsBox{1650, 415, 500, 300}));
    // Both zoom buttons as wide as the wider caption and the row's height.
    EXPECT_EQ(g.Box(QStringLiteral("cmdScaleValueOk")), (TwipsBox{2200 + 150 + 100, 415, 700 + 300, 300}));
    EXPECT_EQ(g.Width(QStringLiteral("cmdScaleValueCancel")), 1000);
    EXPECT_EQ(g.Box(QStringLiteral("cmdTresholdOk")).width, 1000);
    EXPECT_EQ(g.Box(QStringLiteral("fraLoggerScaleValue")), (TwipsBox{100, 1865 + 100, 9680, 815}));
    EXPECT_EQ(g.Box(QStringLiteral("txtSavePath")), (TwipsBox{100, 415, 6500, 300}));
    EXPECT_EQ(g.Box(QStringLiteral("chkTreshold")), (TwipsBox{100, 200, 800 + 300 + 100, 300}));
    // Centres the label of 195 in the row of 300. The result is 252.5, so the division has to be
    // done in floating point.
    EXPECT_EQ(g.Box(QStringLiteral("lblMax")).top, 200 + (300 - 195) / 2.0f);
    EXPECT_EQ(g.Box(QStringLiteral("txtMax")), (TwipsBox{1400 + 500 + 10, 200, 800, 300}));
    EXPECT_EQ(g.Box(QStringLiteral("fraGraphTable")).height, g.Box(QStringLiteral("fraTreshold")).height);
    EXPECT_EQ(g.Box(QStringLiteral("chkGraphTable")), (TwipsBox{100, 200, 3000, 300}));
}

TEST(SetupLayout, ALongerCaptionWidensItsControlAndShiftsItsRow) {
    const struct {
        const char* control;
        std::set<QString> shifted;
        const char* explanation; // narrows, its right edge kept
    } cases[] = {
        {"cmdClear", {}, "lblLoggerIDtoClear"},
        {"cmdSavePath", {}, "lblSavePathInfo"},
        {"chkTreshold",
         {QStringLiteral("lblMax"), QStringLiteral("txtMax"), QStringLiteral("lblMiddle"),
          QStringLiteral("txtMiddle"), QStringLiteral("lblMin"), QStringLiteral("txtMin"),
          QStringLiteral("cmdTresholdOk"), QStringLiteral("cmdTresholdCancel")},
         nullptr},
    };
    for (const auto& c : cases) {
        MemoryGeometry g = FormData();
        const QString control = QString::fromLatin1(c.control);
        ui::ArrangeSetupView(g);
        ui::ArrangeSetupView(g);
        const auto before = Boxes(g);
        // Three more characters are 300 twips, the amount that appears in each expected
        // difference.
        g[control].caption += QStringLiteral("abc");
        ui::ArrangeSetupView(g);
        std::map<QString, TwipsBox> expected{{control, {0, 0, 300, 0}}};
        for (const QString& name : c.shifted)
            expected[name] = {300, 0, 0, 0};
        // The explanation moves right by as much as it narrows, so its right edge stays in place.
        if (c.explanation)
            expected[QString::fromLatin1(c.explanation)] = {300, 0, -300, 0};
        EXPECT_EQ(Changes(before, Boxes(g)), expected) << c.control;
    }
}

TEST(SetupLayout, ATallerWindowLengthensOnlyTheViewFramesAndTheLoggerList) {
    for (auto arrange : {ui::ArrangeSetupView, ui::ArrangeLoggerView}) {
        MemoryGeometry g = FormData();
        arrange(g);
        arrange(g);
        const auto before = Boxes(g);
        g.clientHeight += 600;
        arrange(g);
        const auto changes = Changes(before, Boxes(g));
        // The setup view's inner frames take their heights from their rows and keep them; in the
        // logger view the list grows together with its frame.
        const std::map<QString, TwipsBox> expected =
            arrange == ui::ArrangeSetupView
                ? std::map<QString, TwipsBox>{{QStringLiteral("fraParameter"), {0, 0, 0, 600}}}
                : std::map<QString, TwipsBox>{{QStringLiteral("fraLogger"), {0, 0, 0, 600}},
                                              {QStringLiteral("lgwLogger"), {0, 0, 0, 600}}};
        EXPECT_EQ(changes, expected);
    }
}

TEST(SetupLayout, TheGraphTableBoxFollowsTheGraphAndItsHandlingRunsOnlyOnAChange) {
    MemoryGeometry g = FormData();
    // The geometry is kept between the runs, so the clicks add up. A repeated value adds none:
    // false, true, true, false, false gives 0, 1, 1, 2, 2.
    const struct {
        bool table;
        int clicks;
    } runs[] = {{false, 0}, {true, 1}, {true, 1}, {false, 2}, {false, 2}};
    for (const auto& run : runs) {
        g.valuesTable = run.table;
        ui::ArrangeSetupView(g);
        EXPECT_EQ(g[QStringLiteral("chkGraphTable")].checked, run.table);
        EXPECT_EQ(g.clicks, run.clicks);
    }
}

} // namespace
} // namespace main_tests
