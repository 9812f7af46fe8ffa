#pragma once

class QCheckBox;
class QLineEdit;

namespace ui {

// What a limit box's width adds to the width of its widest text: the
// layouts' allowance, or more where the platform's box keeps a wider frame
// and margins around its text and the arrows that overlap it.
float LimitBoxAllowance(const QLineEdit& box, int overlapPixels);

// What the platform's check box takes beside its caption (its box, the gap
// and the focus frame), for the layouts that allow less.
float CheckBoxAllowance(const QCheckBox& box);

} // namespace ui
