/*
 * Works out where the controls of the two-channel frames stand, reading text and control sizes
 * from a LayoutGeometry and moving the controls in it. Both frame layouts take their inner margin
 * and top from lblLoggerID, and the threshold frame starts at the bottom of the info frame, so
 * those must be placed first. Positions build on edges set by earlier moves, which makes the order
 * of the moves matter. ArrangeChannelColumn reads the finished frame widths and therefore comes
 * last.
 */
#include "ChannelLayouts.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace start_layouts {
namespace {

constexpr float kMargin = 100;
constexpr float kGap = 50;
constexpr float kAllowance = 120; // text height to row height
constexpr float kFrameTop = 10;
constexpr float kLabelDrop = 60; // a label beside a box sits this much lower
const QString kRowHeightSample = u"TT"_s;

const QString kInfo = u"fraLoggerInfo"_s;
const QString kChannels = u"fraAxleSwith"_s;
const QString kThreshold61 = u"fraStartThreshold61"_s;
const QString kSettings = u"fraLoggerSettings"_s;

// The six controls of a channel row's limits.
struct LimitRow {
    QString upperLabel;
    QString upper;
    QString upperArrows;
    QString underLabel;
    QString under;
    QString underArrows;
};

// The axle letter ends each control name, so "X" yields txtUpperLimitingValue61X and its five
// companions; the names have to match those in the geometry exactly.
LimitRow RowOf(const QString& axle) {
    return {u"lblUpperLimitingValue61"_s + axle, u"txtUpperLimitingValue61"_s + axle,
            u"udUpperLimitingValue61"_s + axle,  u"lblUnderLimitingValue61"_s + axle,
            u"txtUnderLimitingValue61"_s + axle, u"udUnderLimitingValue61"_s + axle};
}

} // namespace

void Layout_fraAxleSwith(ui::LayoutGeometry& g, float checkAllowance) {
    const float m = g.Left(u"lblLoggerID"_s);
    const float t0 = g.Top(u"lblLoggerID"_s);
    const float h = g.TextHeight(kRowHeightSample) + kAllowance;
    const float wc = std::max(g.TextWidth(g.Caption(u"chkAxleX"_s)), g.TextWidth(g.Caption(u"chkAxleY"_s))) +
                     std::max(h, checkAllowance);
    g.Move(u"chkAxleX"_s, {m, t0, wc, h});
    g.Move(u"chkAxleY"_s, {g.Right(u"chkAxleX"_s) + kGap, t0, wc, h});
    // The margin counts on both sides: with m = 120 and boxes of 900 the frame is 900 + 900 + 50 +
    // 240 = 2090 wide.
    g.Move(kChannels, {kMargin, kFrameTop, g.Width(u"chkAxleX"_s) + g.Width(u"chkAxleY"_s) + kGap + 2 * m,
                       g.Bottom(u"chkAxleX"_s) + kGap});
}

void Layout_fraStartThreshold61(ui::LayoutGeometry& g, float boxAllowance, float checkAllowance) {
    const float m = g.Left(u"lblLoggerID"_s);
    const float t0 = g.Top(u"lblLoggerID"_s);
    const QString box = u"chkStartThresholdSwith61"_s;
    const float h = g.TextHeight(g.Caption(box)) + kAllowance;
    const float wt = g.TextWidth(kWidestChannelLimit) + boxAllowance;
    const LimitRow x = RowOf(u"X"_s);
    const LimitRow y = RowOf(u"Y"_s);

    g.Move(box, {m, t0, g.TextWidth(g.Caption(box)) + std::max(h, checkAllowance), h});
    float width = std::max(2 * m + g.Width(box), 2 * m + g.Width(u"lblAxleX"_s));
    g.Move(u"lblAxleX"_s, m, g.Bottom(box));

    // The boxes start one gap below the caption and the labels a further drop down: a caption
    // ending at 500 gives labels at 610 and boxes at 550.
    const float tx = g.Bottom(u"lblAxleX"_s) + kGap + kLabelDrop;
    g.Move(x.upperLabel, m, tx);
    g.Move(x.upper, {g.Right(x.upperLabel) + kGap, tx - kLabelDrop, wt, h});
    g.Move(x.upperArrows, {g.Right(x.upper), g.Top(x.upper), wt, h});
    g.Move(x.underLabel, g.Right(x.upperArrows) + kGap, tx);
    g.Move(x.under, {g.Right(x.underLabel) + kGap, g.Top(x.upper), g.Width(x.upper), h});
    g.Move(x.underArrows, {g.Right(x.under), g.Top(x.upperArrows), g.Width(x.upperArrows), h});
    width = std::max(width, g.Right(x.underArrows) + m);

    width = std::max(width, 2 * m + g.Width(u"lblAxleY"_s));
    g.Move(u"lblAxleY"_s, m, g.Bottom(x.under));
    const float ty = g.Bottom(u"lblAxleY"_s) + kLabelDrop + kGap;
    g.Move(y.upperLabel, m, ty);
    g.Move(y.upper, {g.Left(x.upper), ty - kLabelDrop, g.Width(x.upper), h});
    g.Move(y.upperArrows, {g.Left(x.upperArrows), g.Top(y.upper), g.Width(x.upperArrows), h});
    g.Move(y.under, {g.Left(x.under), g.Top(y.upper), g.Width(x.under), h});
    g.Move(y.underArrows, {g.Left(x.underArrows), g.Top(y.upperArrows), g.Width(x.upperArrows), h});
    // The lower label follows the Y row's own captions, not the X row's column.
    const float underLabelLeft =
        m + g.Width(y.upperLabel) + g.Width(x.upper) + kGap + g.Width(x.upperArrows) + kGap;
    g.Move(y.underLabel, underLabelLeft, ty);
    // The row's right edge is summed from its own labels' widths. When both rows have equal label
    // widths it comes to the same as the X row's; longer Y captions widen the frame.
    width = std::max(width, underLabelLeft + g.Width(y.underLabel) + kGap + g.Width(x.under) +
                                g.Width(x.upperArrows) + m);

    // Placed last, since the height comes from the bottom of the Y boxes and the width from the
    // widest row above.
    g.Move(kThreshold61, {kMargin, g.Bottom(kInfo), width, g.Bottom(y.upper) + kGap});
}

void ArrangeChannelColumn(ui::LayoutGeometry& g, const ButtonRow& buttons, const QString& measuredOnly) {
    const float width =
        std::max({g.Width(kInfo), g.Width(kChannels), g.Width(kThreshold61), g.Width(kSettings)});
    ArrangeWindow(g, width, {kInfo, kChannels, kThreshold61, kSettings}, buttons, measuredOnly);
}

} // namespace start_layouts
