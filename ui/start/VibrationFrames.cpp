/*
 * Places the controls of two frames by measuring text and reading back the edges of controls
 * already moved, so the Move calls must stay in left-to-right order. Both functions start from
 * lblLoggerID, which needs its final place before either runs, and size the frame last, once its
 * contents are fixed.
 */
#include "VibrationFrames.h"

#include <QString>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace start_layouts {
namespace {

constexpr float kGap = 50;
constexpr float kAllowance = 120; // text height to row height
constexpr float kLabelDrop = 60;  // a label beside a box sits this much lower
const QString kRowSample = u"Test"_s;
const QString kWidestDuration = u"888"_s;

} // namespace

void Layout_fraMeasuringLength(ui::LayoutGeometry& g, float boxAllowance) {
    const float m = g.Left(u"lblLoggerID"_s);
    const float t0 = g.Top(u"lblLoggerID"_s);
    const float h = g.TextHeight(kRowSample) + kAllowance;
    const float wt = g.TextWidth(kWidestDuration) + boxAllowance;
    const QString label = u"lblMeasuringLength"_s;
    const QString box = u"txtMeasuringLength"_s;
    const QString arrows = u"udMeasuringLength"_s;
    const QString unit = u"lblMeasuringLengthWorth"_s;
    g.Move(label, m, t0 + kLabelDrop);
    // Taking the label's drop off again puts the box back at t0.
    g.Move(box, {g.Right(label) + kGap, g.Top(label) - kLabelDrop, wt, h});
    g.Move(arrows, {g.Right(box), g.Top(box), wt, h});
    g.Move(unit, g.Right(arrows) + kGap, g.Top(label));
    g.Move(u"fraMeasuringLength"_s, {0, 0, g.Right(unit) + 2 * g.Left(label), g.Top(box) + g.Height(arrows) + kGap});
}

void Layout_fraSensitivity(ui::LayoutGeometry& g) {
    const float m = g.Left(u"lblLoggerID"_s);
    const float t0 = g.Top(u"lblLoggerID"_s);
    const float h = g.TextHeight(kRowSample) + kAllowance;
    const QString options[] = {u"optSensitivity_0"_s, u"optSensitivity_1"_s, u"optSensitivity_2"_s,
                               u"optSensitivity_3"_s};
    float wo = 0;
    // The row height is added to each caption's width; this pass finds the widest before any
    // option is placed.
    for (const QString& option : options)
        wo = std::max(wo, g.TextWidth(g.Caption(option)) + h);
    float left = m;
    for (const QString& option : options) {
        g.Move(option, {left, t0, wo, h});
        left += wo + kGap;
    }
    // With m 100 and wo 900 the options start at 100, 1050, 2000 and 2950, and the frame is 3850 +
    // 200 = 4050 wide.
    g.Move(u"fraSensitivity"_s,
           {0, 0, g.Right(options[3]) + 2 * g.Left(options[0]), g.Bottom(options[2]) + kGap});
}

} // namespace start_layouts
