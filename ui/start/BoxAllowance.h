#pragma once

class QLineEdit;

namespace ui {

// What a text box's width adds to its widest text: the layouts' allowance,
// or more where the platform's frame, margins and caret need more, with the
// pixels the box keeps clear of its text besides.
float BoxAllowance(const QLineEdit& box, int clearPixels = 0);

} // namespace ui
