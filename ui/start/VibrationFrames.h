#pragma once

#include "ui/main/LayoutGeometry.h"

// The two frames of a vibration logger's start dialog, in twips; each takes
// the margin and the first row's top from the info frame's first caption
// and leaves its frame at (0, 0) for the caller to stack.
namespace start_layouts {

// The duration per sample: label, a box for three digits with its arrows as
// wide as the box, and the unit; a right margin of twice the left one.
void Layout_fraMeasuringLength(ui::LayoutGeometry& g, float boxAllowance);

// The four sensitivity options in one row, each as wide as the widest.
void Layout_fraSensitivity(ui::LayoutGeometry& g);

} // namespace start_layouts
