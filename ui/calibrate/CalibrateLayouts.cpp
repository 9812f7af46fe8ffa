/*
 * Places the controls of the calibration dialogs in twips, with sizes that follow the measured
 * width and height of the texts. Each Arrange function leaves a minimized window alone, works out
 * one content width that its widest row or caption needs, sets the controls from top to bottom and
 * closes the frame around them. FitDialogToFrame then comes last, as it reads the finished frame
 * to place the close button and the window. The order inside a function matters too, because many
 * positions are read back from controls moved just before.
 */
#include "CalibrateLayouts.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace calibrate_layouts {
namespace {

constexpr float kMargin = 100; // between a frame and the window's edge
constexpr float kGap = 50;     // between stacked controls
constexpr float kButtonAllowance = 100;
constexpr float kRowAllowance = 120;
constexpr float kLabelDrop = 60; // a label sits lower than its box
constexpr float kContentWidth = 5000;
constexpr float kInfoTop = 200;
constexpr float kInfoHeight = 2000;
constexpr float kFixedWidth = 3000;
constexpr float kFixedHeight = 2000;
constexpr float kWideButtonAllowance = 2000;
constexpr float kHumidityWidth = 4000;
constexpr float kPointAllowance = 120; // a measuring point's box beyond its sample text
constexpr float kPointGap = 10;        // between a measuring point's label and its box
constexpr float kPointRowAllowance = 240 + 40;
constexpr float kScaledWidth = 1000;
constexpr float kFieldGap = 100;      // between the fields of a scaled-input row
constexpr float kSecondRowDrop = 120; // from the first row's label to the second's
const QString kClose = u"cmdClose"_s;

} // namespace

// Puts the close button centred below the frame and fits the window around both. The frame must
// already have its final box. Without closeHeight the button is as high as its caption plus an
// allowance.
void FitDialogToFrame(ui::LayoutGeometry& g, const QString& frame, std::optional<float> closeHeight) {
    const ui::TwipsBox f = g.Box(frame);
    const QString caption = g.Caption(kClose);
    const float height = closeHeight.value_or(g.TextHeight(caption) + kButtonAllowance);
    const float width = g.TextWidth(caption) + height;
    const float closeTop = f.Bottom() + kGap;
    // The middle counts the frame's left margin on both sides: a frame at 100 with width 5200
    // gives an inner width of 5400 and a middle of 2700.
    g.Move(kClose, {(2 * f.left + f.width) / 2 - width / 2, closeTop, width, height});

    const float innerWidth = 2 * f.left + f.width;
    const float innerHeight = closeTop + height + kGap;
    // Centring uses the outer size with the window's borders, but the client area is what gets
    // placed, so the margins are added back. With an area of 20000, an inner width of 5400 and
    // borders of 60, the outer width is 5520, its left 7240 and the client's left 7300.
    const ui::TwipsMargins m = g.FrameMargins();
    const float outerWidth = innerWidth + m.left + m.right;
    const float outerHeight = innerHeight + m.top + m.bottom;
    const ui::TwipsBox area = g.AvailableArea();
    const float left = area.left + area.width / 2 - outerWidth / 2;
    const float top = area.top + area.height / 2 - outerHeight / 2;
    g.PlaceClientArea({left + m.left, top + m.top, innerWidth, innerHeight});
}

// The controls inside are only measured, not moved, so they need their places before this call.
// The width starts at 3000 and grows with them: a control ending at 3400 gives 3500. The height
// stays fixed.
void ArrangeFixedFrame(ui::LayoutGeometry& g, const QString& frame, const QStringList& inside) {
    if (g.Minimized())
        return;
    float width = kFixedWidth;
    for (const QString& control : inside)
        width = std::max(width, g.Right(control) + kMargin);
    g.Move(frame, {kMargin, 0, width, kFixedHeight});
    FitDialogToFrame(g, frame);
}

void ArrangeReferenceFrame(ui::LayoutGeometry& g, const ReferenceFrame& n) {
    if (g.Minimized())
        return;
    const float h = g.TextHeight(u"TT"_s) + kRowAllowance;
    const float labelWidth = g.Width(n.label);
    const float unitWidth = g.Width(n.unit);
    // rowSample counts toward the width, while boxSample sizes the box itself further down. The
    // row is sure to fit when boxSample is no wider than rowSample.
    const float row = labelWidth + kGap + (g.TextWidth(n.rowSample) + h) + kGap + unitWidth;
    const float w = std::max({kContentWidth, row, g.TextWidth(g.Caption(n.button))});

    g.Move(n.info, {kMargin, kInfoTop, w, kInfoHeight});
    // The drop is added for the labels and taken off again for the box: labels at 200 + 2000 + 50
    // + 60 = 2310, the box at 2250.
    const float labelTop = kInfoTop + kInfoHeight + kGap + kLabelDrop;
    g.Move(n.label, kMargin, labelTop);
    const ui::TwipsBox value{kMargin + labelWidth + kGap, labelTop - kLabelDrop, g.TextWidth(n.boxSample) + h, h};
    g.Move(n.value, value);
    g.Move(n.unit, value.Right() + kGap, labelTop);
    const float buttonTop = value.Bottom() + kGap;
    g.Move(n.button, {kMargin, buttonTop, w, h});
    g.Move(n.frame, {kMargin, 0, w + 2 * kMargin, buttonTop + h + kMargin});
    FitDialogToFrame(g, n.frame);
}

void ArrangeFrame_61(ui::LayoutGeometry& g) {
    if (g.Minimized())
        return;
    const QString info = u"txtInfo_61"_s;
    const QString button = u"cmdCalibrate_61"_s;
    const QString caption = g.Caption(button);
    const float b = g.TextWidth(caption) + kWideButtonAllowance;
    const float height = g.TextHeight(caption) + kButtonAllowance;
    const float w = std::max(kContentWidth, b);
    // Centred in the content width: a caption of 1000 makes the button 3000 wide, so with w at
    // 5000 it starts at 2500 - 1500 + 100 = 1100. It has to move before the frame, whose height is
    // taken from its bottom.
    g.Move(button, {w / 2 - b / 2 + kMargin, kInfoTop + kInfoHeight + kGap, b, height});
    g.Move(info, {kMargin, kInfoTop, w, kInfoHeight});
    g.Move(u"fra_61"_s, {kMargin, 0, w + 2 * kMargin, g.Bottom(button) + kMargin});
    FitDialogToFrame(g, u"fra_61"_s);
}

void ArrangeFrame_50(ui::LayoutGeometry& g) {
    if (g.Minimized())
        return;
    const float h = g.TextHeight(u"Test"_s) + kRowAllowance;
    const float point = g.TextWidth(u"100.5"_s);
    const QString step = u"cmdCalibrate_50"_s;
    const QString clear = u"cmdCalibrate_50_Clear"_s;
    // The widest of a fixed minimum, the two button captions and the row with both measuring
    // points.
    const float w = std::max({kHumidityWidth, g.TextWidth(g.Caption(step)) + h, g.TextWidth(g.Caption(clear)) + h,
                              g.Width(u"lblMP1"_s) + g.Width(u"lblMP2"_s) + 2 * point + kPointRowAllowance + h});

    g.Move(u"txtInfo_50"_s, {kMargin, kInfoTop, w, kInfoHeight});
    g.Move(step, {kMargin, kInfoTop + kInfoHeight + kGap, w, h});
    g.Move(clear, {kMargin, g.Bottom(step) + kGap, w, h});

    const float rowTop = g.Bottom(clear) + kGap;
    const float middle = kMargin + w / 2;
    const float bar = h / 2;
    const float box = point + kPointAllowance;
    // The two points are laid out from the middle outwards. With w at 4000 the middle is 2100, the
    // first bar ends at 2050 and the second label starts at 2150.
    const ui::TwipsBox bar1{middle - kGap - bar, rowTop, bar, h};
    g.Move(u"vsbMP1"_s, bar1);
    g.Move(u"txtMP1"_s, {bar1.left - box, rowTop, box, h});
    // Works leftwards from the box, which must therefore be in place already; only the second
    // point runs from left to right.
    g.Move(u"lblMP1"_s, g.Left(u"txtMP1"_s) - kPointGap - g.Width(u"lblMP1"_s), rowTop + kLabelDrop);
    g.Move(u"lblMP2"_s, bar1.Right() + kMargin, rowTop + kLabelDrop);
    const ui::TwipsBox box2{g.Right(u"lblMP2"_s) + kPointGap, rowTop, box, h};
    g.Move(u"txtMP2"_s, box2);
    g.Move(u"vsbMP2"_s, {box2.Right(), rowTop, bar, h});

    g.Move(u"fra_50"_s, {kMargin, 0, w + 2 * kMargin, rowTop + h + kMargin});
    // Passing h gives the close button the same height as the frame's own buttons.
    FitDialogToFrame(g, u"fra_50"_s, h);
}

void ArrangeFrame_8x(ui::LayoutGeometry& g, const QString& suffix) {
    if (g.Minimized())
        return;
    // Dialogs of this kind share one layout; the suffix completes the name of every control.
    const auto n = [&](const char* base) { return QString::fromLatin1(base) + suffix; };
    const float h = g.TextHeight(u"TT"_s) + kRowAllowance;
    const float s = g.TextWidth(u"8.8888"_s);
    const float t5 = g.TextWidth(u"88888"_s);
    const float t2 = g.TextWidth(u"88"_s);
    // Everything between the label column and the tail column: the gap, two value boxes and the
    // square check box, each followed by a field gap. With s = 600 and h = 300 that is 50 + 2 *
    // 1000 + 300 + 100 = 2450.
    const float fields = kGap + 2 * (s + h + kFieldGap) + h + kFieldGap;
    const float labels = std::max(g.Width(n("lblMin")), g.Width(n("lblMax")));
    const float tail = std::max(g.Width(n("lblRound")), g.Width(n("lblUnit")));
    // The Part of each row, and no less than what the rows take with both
    // columns of labels as wide as their wider one.
    const float w = std::max({kScaledWidth, g.Width(n("lblMin")) + fields + g.Width(n("lblUnit")) + kGap + t5 + h,
                              g.Width(n("lblMax")) + fields + g.Width(n("lblRound")) + kGap + t2 + h + h / 2,
                              labels + fields + tail + kGap + std::max(t5 + h, t2 + h + h / 2),
                              g.TextWidth(g.Caption(n("cmdCalibrate")))});

    g.Move(n("txtInfo"), {kMargin, kInfoTop, w, kInfoHeight});
    const float row1 = kInfoTop + kInfoHeight + kGap + kLabelDrop;
    g.Move(n("lblMin"), kMargin, row1);
    // 50 + 120 below the first label. A box is 120 higher than its text, so with labels of text
    // height the boxes of the two rows end up 50 apart.
    g.Move(n("lblMax"), kMargin, g.Bottom(n("lblMin")) + kGap + kSecondRowDrop);
    const float row2 = g.Top(n("lblMax"));

    // Both value boxes start after the wider label, which keeps them in one column.
    const float valueLeft = kMargin + labels + kGap;
    const ui::TwipsBox min{valueLeft, row1 - kLabelDrop, s + h, h};
    const ui::TwipsBox max{valueLeft, row2 - kLabelDrop, s + h, h};
    g.Move(n("txtMin"), min);
    g.Move(n("txtMax"), max);
    // The check box stands in the first row only, but the raw boxes of both rows start to the
    // right of it.
    const ui::TwipsBox check{min.Right() + kFieldGap, min.top, h, h};
    g.Move(n("chkHexOn"), check);
    const float rawLeft = check.Right() + kFieldGap;
    g.Move(n("txtMin_Hex"), {rawLeft, min.top, min.width, h});
    g.Move(n("txtMax_Hex"), {rawLeft, max.top, max.width, h});

    const float tailLeft = rawLeft + min.width + kFieldGap;
    g.Move(n("lblRound"), tailLeft, row1);
    g.Move(n("lblUnit"), tailLeft, row2);
    const ui::TwipsBox round{tailLeft + tail + kGap, min.top, t2 + h, h};
    g.Move(n("txtRound"), round);
    const float bar = h / 2;
    g.Move(n("vsbRound"), {round.Right(), round.top, bar, h});
    // As wide as the rounding box and its scroll bar together, so both rows end at the same edge.
    g.Move(n("txtUnit"), {round.left, max.top, round.width + bar, h});

    const float supplyTop = max.Bottom() + kGap;
    g.Move(n("cboStatus"), {kMargin, supplyTop, max.Right() - kMargin, h});
    // Box and scroll bar share the width of the raw box above them, so the bar's right edge lines
    // up with it.
    g.Move(n("txtTime"), {rawLeft, supplyTop, max.width - bar, h});
    g.Move(n("vsbTime"), {rawLeft + max.width - bar, supplyTop, bar, h});

    const QString button = n("cmdCalibrate");
    g.Move(button, {kMargin, supplyTop + h + kGap, w, h});
    g.Move(n("fra"), {kMargin, 0, w + 2 * kMargin, g.Bottom(button) + kMargin});
    FitDialogToFrame(g, n("fra"));
}

} // namespace calibrate_layouts
