#pragma once

class QCheckBox;
class QLineEdit;

namespace ui {

// What a text box's width adds to its widest text: the layouts' allowance,
// or more where the platform's frame, margins and caret need more, with the
// pixels the box keeps clear of its text besides.
float BoxAllowance(const QLineEdit& box, int clearPixels = 0);

// What the platform's check box takes beside its caption (its box, the gap
// and the focus frame), for the layouts that allow less.
float CheckBoxAllowance(const QCheckBox& box);

} // namespace ui
