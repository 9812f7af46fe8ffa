/*
 * Places the free text dialog's controls from top to bottom, then sizes and centres the window
 * around them. Control positions are relative to the client area, while the window is centred by
 * its outer size, so the frame margins enter only at the end.
 */
#include "TextFieldsLayout.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace text_layout {
namespace {

constexpr float kMargin = 100; // between the controls and the window's edge
constexpr float kGap = 50;     // between stacked or neighbouring controls
constexpr float kFirstRow = 195;
constexpr float kRowAllowance = 100;
constexpr float kLabelDrop = 50; // a caption sits lower than its box
constexpr float kBoxWidth = 4000;
const QString kWrite = u"cmdWrite"_s;
const QString kClose = u"cmdClose"_s;

} // namespace

QString LabelName(int field) {
    return u"lblText_%1"_s.arg(field);
}

QString BoxName(int field) {
    return u"txtText_%1"_s.arg(field);
}

void ArrangeTextFields(ui::LayoutGeometry& g, int fieldCount) {
    if (g.Minimized())
        return;
    const float h = g.TextHeight(u"Tg"_s) + kRowAllowance;
    // The widest caption sets one common left edge for the boxes: with 900 twips they start at 100
    // + 900 + 50 = 1050, and the client area is 1050 + 4000 + 100 = 5150 wide.
    float captionWidth = 0;
    for (int i = 0; i < fieldCount; ++i)
        captionWidth = std::max(captionWidth, g.Width(LabelName(i)));

    const float boxLeft = kMargin + captionWidth + kGap;
    float rowTop = kFirstRow;
    for (int i = 0; i < fieldCount; ++i) {
        g.Move(LabelName(i), kMargin, rowTop + kLabelDrop);
        g.Move(BoxName(i), {boxLeft, rowTop, kBoxWidth, h});
        rowTop += h + kGap;
    }

    // Both buttons take the wider caption's width, with one row height added as padding.
    const float buttonWidth = std::max(g.TextWidth(g.Caption(kWrite)), g.TextWidth(g.Caption(kClose))) + h;
    const float buttonTop = rowTop;
    const float clientWidth = boxLeft + kBoxWidth + kMargin;
    const float middle = clientWidth / 2;
    // Each button keeps kGap from the middle, so they stand 100 twips apart.
    g.Move(kWrite, {middle - kGap - buttonWidth, buttonTop, buttonWidth, h});
    g.Move(kClose, {middle + kGap, buttonTop, buttonWidth, h});

    const float clientHeight = buttonTop + h + kMargin;
    const ui::TwipsMargins m = g.FrameMargins();
    const ui::TwipsBox area = g.AvailableArea();
    const float left = area.left + (area.width - (clientWidth + m.left + m.right)) / 2;
    const float top = area.top + (area.height - (clientHeight + m.top + m.bottom)) / 2;
    // left and top are the outer corner; the client area begins inside it by the frame's margins.
    g.PlaceClientArea({left + m.left, top + m.top, clientWidth, clientHeight});
}

} // namespace text_layout
