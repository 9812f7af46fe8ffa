// The calibration dialog's layouts: the relations around a frame on a window
// kept in memory, and the real windows of every frame and of the km check in
// both languages, with nothing cut off or covered.
#include "CalibrateFixture.h"

#include "../main/MemoryGeometry.h"

#include "core/LoggerTypes.h"
#include "ui/calibrate/CalibrateLayouts.h"
#include "ui/calibrate/frm90.h"

#include <QAbstractButton>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>

#include <map>

namespace calibrate_tests {
namespace {

using namespace Qt::StringLiterals;
using main_tests::MemoryGeometry;

// Runs the arranging functions on a MemoryGeometry instead of real widgets. A test creates
// controls by naming them through operator[], sets the captions or boxes that matter, calls one
// Arrange function and reads the boxes back. The expected sums rest on captions measuring 100 per
// character, with the & counted, and on a line of text 195 high.
class Layout : public ::testing::Test {
protected:
    void SetUp() override {
        g.availableArea = {0, 0, 20000, 12000};
        // The margins are left, top, right and bottom, so the outer window is 120 wider and 360
        // higher than its client area.
        g.frameMargins = {60, 300, 60, 60};
        g[u"cmdClose"_s].caption = u"Clo&se"_s;
    }
    // Close centred under the frame, the margins, the window centred on the screen.
    void ExpectFittedAround(const QString& frame) {
        const ui::TwipsBox f = g.Box(frame);
        const ui::TwipsBox close = g.Box(u"cmdClose"_s);
        EXPECT_FLOAT_EQ(f.left, 100);
        EXPECT_FLOAT_EQ(close.left + close.width / 2, f.left + f.width / 2);
        EXPECT_FLOAT_EQ(close.top, f.Bottom() + 50);
        // Clo&se has six characters, so Close is 195 + 100 = 295 high and 600 + 295 = 895 wide.
        EXPECT_FLOAT_EQ(close.height, 195 + 100);
        EXPECT_FLOAT_EQ(close.width, 600 + close.height);
        EXPECT_FLOAT_EQ(g.client.width, f.Right() + 100);
        EXPECT_FLOAT_EQ(g.client.height, close.Bottom() + 50);
        // The client position minus the left margin is the outer left edge. Half the outer width
        // further must lie at 10000, the middle of the 20000 wide area; the next line does the
        // same with 300, 360 and 6000.
        EXPECT_FLOAT_EQ(g.client.left - 60 + (g.client.width + 120) / 2, 10000);
        EXPECT_FLOAT_EQ(g.client.top - 300 + (g.client.height + 360) / 2, 6000);
    }
    MemoryGeometry g;
};

// The button ends at 100 + 2775 = 2875 and 1590 + 330 = 1920, both inside 3000 by 2000, so the
// frame keeps that size. At a width of 3500 it ends at 3600, and the frame grows to 3700 to leave
// a margin of 100.
TEST_F(Layout, AFixedFrameKeepsItsSizeUnlessAControlReachesItsEdge) {
    g[u"fra_41"_s];
    g[u"cmdCalibrate_41"_s].box = {100, 1590, 2775, 330};
    calibrate_layouts::ArrangeFixedFrame(g, u"fra_41"_s, {u"cmdCalibrate_41"_s});
    EXPECT_EQ(g.Box(u"fra_41"_s), (ui::TwipsBox{100, 0, 3000, 2000}));
    ExpectFittedAround(u"fra_41"_s);
    g[u"cmdCalibrate_41"_s].box.width = 3500;
    calibrate_layouts::ArrangeFixedFrame(g, u"fra_41"_s, {u"cmdCalibrate_41"_s});
    EXPECT_FLOAT_EQ(g.Width(u"fra_41"_s), 3700);
    ExpectFittedAround(u"fra_41"_s);
}

TEST_F(Layout, TheReferenceFrameReservesItsRowAndWidensByALongCaption) {
    const calibrate_layouts::ReferenceFrame names{u"fra_80"_s, u"txtInfo_80"_s, u"lblReferenz"_s, u"txtReferenz"_s,
                                                  u"lblVolt"_s, u"cmdCalibrate_80"_s, u"8.8888"_s, u"8.88"_s};
    g[u"lblReferenz"_s].box.width = 900;
    g[u"lblVolt"_s].box.width = 100;
    g[u"cmdCalibrate_80"_s].caption = u"&Calibration"_s;
    for (const QString& name : {u"fra_80"_s, u"txtInfo_80"_s, u"txtReferenz"_s})
        g[name];
    calibrate_layouts::ArrangeReferenceFrame(g, names);
    const float h = 195 + 120;
    EXPECT_EQ(g.Box(u"txtInfo_80"_s), (ui::TwipsBox{100, 200, 5000, 2000}));
    // The label ends at 100 + 900 = 1000, so the box starts 50 further on. Its top is the info
    // box's bottom, 2200, plus 50, and its width is 400, the four characters of 8.88, plus h.
    EXPECT_EQ(g.Box(u"txtReferenz"_s), (ui::TwipsBox{1050, 2250, 400 + h, h}));
    // Text 195 high in a row of 315 leaves 120, and half of that puts the label 60 below the row's
    // top at 2250.
    EXPECT_FLOAT_EQ(g.Top(u"lblReferenz"_s), 2310);
    EXPECT_FLOAT_EQ(g.Left(u"lblVolt"_s), 1050 + 400 + h + 50);
    EXPECT_EQ(g.Box(u"cmdCalibrate_80"_s), (ui::TwipsBox{100, 2250 + h + 50, 5000, h}));
    EXPECT_FLOAT_EQ(g.Width(u"fra_80"_s), 5200);
    EXPECT_FLOAT_EQ(g.Height(u"fra_80"_s), 2250 + 2 * h + 50 + 100);
    ExpectFittedAround(u"fra_80"_s);

    // The second pass starts from the boxes of the first. Sixty characters need 6000, more than
    // the info box's 5000, so button, info box and frame grow together.
    g[u"cmdCalibrate_80"_s].caption = QString(60, u'W');
    calibrate_layouts::ArrangeReferenceFrame(g, names);
    EXPECT_FLOAT_EQ(g.Width(u"txtInfo_80"_s), 6000);
    EXPECT_FLOAT_EQ(g.Width(u"cmdCalibrate_80"_s), 6000);
    EXPECT_FLOAT_EQ(g.Width(u"fra_80"_s), 6200);
    ExpectFittedAround(u"fra_80"_s);
}

TEST_F(Layout, ThePositionButtonIsCentredAndALongCaptionWidensBoxFrameAndWindow) {
    for (const QString& name : {u"fra_61"_s, u"txtInfo_61"_s})
        g[name];
    // &Calibration needs 12 * 100 + 2000 = 3200 and leaves the info box at 5000; forty letters
    // need 6000 and widen it. The button keeps the width its caption needs and is centred rather
    // than stretched.
    for (const auto& [caption, width] : {std::pair{u"&Calibration"_s, 5000.0f}, std::pair{QString(40, u'W'), 6000.0f}}) {
        g[u"cmdCalibrate_61"_s].caption = caption;
        calibrate_layouts::ArrangeFrame_61(g);
        const ui::TwipsBox info = g.Box(u"txtInfo_61"_s);
        const ui::TwipsBox button = g.Box(u"cmdCalibrate_61"_s);
        EXPECT_FLOAT_EQ(info.width, width);
        EXPECT_FLOAT_EQ(button.width, 100.0f * static_cast<float>(caption.size()) + 2000);
        EXPECT_FLOAT_EQ(button.left + button.width / 2, info.left + info.width / 2);
        EXPECT_FLOAT_EQ(g.Width(u"fra_61"_s), width + 200);
        ExpectFittedAround(u"fra_61"_s);
    }
}

TEST_F(Layout, TheHumidityRowIsCentredUnderTheButtonsAndCloseIsAsHighAsARow) {
    for (const QString& name : {u"fra_50"_s, u"txtInfo_50"_s, u"txtMP1"_s, u"vsbMP1"_s, u"txtMP2"_s, u"vsbMP2"_s})
        g[name];
    g[u"lblMP1"_s].box.width = 300;
    g[u"lblMP2"_s].box.width = 300;
    g[u"cmdCalibrate_50_Clear"_s].caption = u"Delete calibration"_s;
    // The first caption needs 2100 + 315 = 2415, so the minimum of 4000 holds. Fifty letters need
    // 5315, which then becomes the width of the info box and the delete button too.
    for (const auto& [caption, width] : {std::pair{u"Start calibration MP1"_s, 4000.0f},
                                         std::pair{QString(50, u'W'), 5000.0f + 195 + 120}}) {
        g[u"cmdCalibrate_50"_s].caption = caption;
        calibrate_layouts::ArrangeFrame_50(g);
        const float h = 195 + 120;
        EXPECT_FLOAT_EQ(g.Width(u"txtInfo_50"_s), width);
        EXPECT_EQ(g.Box(u"cmdCalibrate_50_Clear"_s), (ui::TwipsBox{100, 2200 + 2 * 50 + h, width, h}));
        // The two points stand on either side of the middle, 50 away from it. At a width of 4000
        // the middle is 2100, the first scroll bar ends at 2050 and the second label starts at
        // 2150.
        const float middle = 100 + width / 2;
        EXPECT_FLOAT_EQ(g.Right(u"vsbMP1"_s), middle - 50);
        EXPECT_FLOAT_EQ(g.Right(u"txtMP1"_s), g.Left(u"vsbMP1"_s));
        EXPECT_FLOAT_EQ(g.Right(u"lblMP1"_s), g.Left(u"txtMP1"_s) - 10);
        EXPECT_FLOAT_EQ(g.Left(u"lblMP2"_s), middle + 50);
        EXPECT_FLOAT_EQ(g.Left(u"vsbMP2"_s), g.Right(u"txtMP2"_s));
        EXPECT_FLOAT_EQ(g.Width(u"txtMP2"_s), 500 + 120);
        EXPECT_FLOAT_EQ(g.Height(u"fra_50"_s), g.Bottom(u"vsbMP2"_s) + 100);
        // Close is 315 high in this layout, not 295, so ExpectFittedAround does not apply here.
        const ui::TwipsBox close = g.Box(u"cmdClose"_s);
        EXPECT_FLOAT_EQ(close.height, h);
        EXPECT_FLOAT_EQ(close.width, 600 + h);
        EXPECT_FLOAT_EQ(close.top, g.Bottom(u"fra_50"_s) + 50);
    }
}

TEST_F(Layout, AMinimisedWindowIsLeftAlone) {
    g.minimized = true;
    // The frame's box starts empty and must still be empty after the call, which shows that the
    // minimised state is checked before anything is placed.
    g[u"fra_61"_s];
    calibrate_layouts::ArrangeFrame_61(g);
    EXPECT_EQ(g.Box(u"fra_61"_s), ui::TwipsBox{});
}

// Every shown control lies inside its container, shows its whole caption, and
// covers no sibling.
void ExpectNothingCutOrCovered(QWidget& window, const std::string& where) {
    for (QWidget* container : window.findChildren<QWidget*>()) {
        if (container->isHidden())
            continue;
        // isHidden() is the widget's own flag, so a control can count as shown while an ancestor
        // is hidden. Children without an object name are left out.
        std::vector<QWidget*> shown;
        for (QObject* child : container->children())
            if (auto* w = qobject_cast<QWidget*>(child); w && !w->isHidden() && !w->objectName().isEmpty())
                shown.push_back(w);
        for (QWidget* w : shown) {
            const std::string name = where + " " + w->objectName().toStdString();
            EXPECT_TRUE(container->rect().contains(w->geometry())) << name;
            QString text;
            if (auto* label = qobject_cast<QLabel*>(w))
                text = label->text();
            if (auto* button = qobject_cast<QAbstractButton*>(w))
                text = button->text();
            // The & marks the mnemonic and is not drawn, so Clo&se has to be measured as Close.
            text.remove(u'&');
            if (!text.isEmpty())
                EXPECT_LE(QFontMetrics(w->font()).horizontalAdvance(text), w->width()) << name;
            // Comparing the names in one direction checks a pair once instead of twice.
            for (QWidget* other : shown)
                if (other != w && other->objectName() < w->objectName())
                    EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                        << name << " and " << other->objectName().toStdString();
        }
    }
}

// The frames of the two-point calibrations are kept as screenshots in the artifacts.
TEST_F(CalibrateTest, EveryFrameShowsItsWholeTextsInBothLanguages) {
    using namespace LoggerType;
    // The float keys are found by exact comparison, which works because the loop below passes the
    // same constants.
    const std::map<float, QString> pictures{{V50, u"50"_s}, {V81, u"81"_s}};
    QDir().mkpath(QStringLiteral(MORVALE_TEST_ARTIFACTS));
    for (bool german : {false, true}) {
        UseLanguage(german);
        for (float code : {V41, V43, V50, V61, V62, V80, V81, V82, V83, V93}) {
            const int16_t i = AddLogger(code);
            Record(i).Unit = u"°C"_s;
            // Step 255 gives the humidity frame an instruction to show; a step such as 7 would
            // leave its info box empty and test less text.
            Record(i).CalStep = code == V50 ? 255 : 0;
            Open(i);
            ExpectNothingCutOrCovered(*dialog, (german ? "de " : "en ") + std::to_string(code));
            if (const auto picture = pictures.find(code); picture != pictures.end()) {
                const QString file = u"calibrate-%1-%2.png"_s.arg(picture->second, german ? u"de"_s : u"en"_s);
                EXPECT_TRUE(dialog->grab().save(QDir(QStringLiteral(MORVALE_TEST_ARTIFACTS)).filePath(file)));
            }
        }
        // The km check is a window of its own and not a frame of the dialog, so it is built
        // directly and destroyed before the next language is set.
        const int16_t km = AddLogger(V90);
        ui::frm90 check(km, services);
        check.show();
        ExpectNothingCutOrCovered(check, german ? "de km" : "en km");
    }
}

} // namespace
} // namespace calibrate_tests
