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
const QString kClose = u"cmdClose"_s;

} // namespace

void FitDialogToFrame(ui::LayoutGeometry& g, const QString& frame) {
    const ui::TwipsBox f = g.Box(frame);
    const QString caption = g.Caption(kClose);
    const float height = g.TextHeight(caption) + kButtonAllowance;
    const float width = g.TextWidth(caption) + height;
    const float closeTop = f.Bottom() + kGap;
    g.Move(kClose, {(2 * f.left + f.width) / 2 - width / 2, closeTop, width, height});

    const float innerWidth = 2 * f.left + f.width;
    const float innerHeight = closeTop + height + kGap;
    const ui::TwipsMargins m = g.FrameMargins();
    const float outerWidth = innerWidth + m.left + m.right;
    const float outerHeight = innerHeight + m.top + m.bottom;
    const ui::TwipsBox area = g.AvailableArea();
    const float left = area.left + area.width / 2 - outerWidth / 2;
    const float top = area.top + area.height / 2 - outerHeight / 2;
    g.PlaceClientArea({left + m.left, top + m.top, innerWidth, innerHeight});
}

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
    const float row = labelWidth + kGap + (g.TextWidth(n.rowSample) + h) + kGap + unitWidth;
    const float w = std::max({kContentWidth, row, g.TextWidth(g.Caption(n.button))});

    g.Move(n.info, {kMargin, kInfoTop, w, kInfoHeight});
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
    g.Move(button, {w / 2 - b / 2 + kMargin, kInfoTop + kInfoHeight + kGap, b, height});
    g.Move(info, {kMargin, kInfoTop, w, kInfoHeight});
    g.Move(u"fra_61"_s, {kMargin, 0, w + 2 * kMargin, g.Bottom(button) + kMargin});
    FitDialogToFrame(g, u"fra_61"_s);
}

} // namespace calibrate_layouts
