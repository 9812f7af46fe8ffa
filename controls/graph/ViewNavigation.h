#pragma once

#include "GraphModule.h"

#include <QPoint>

// The view steps of the module: zooms, scrolls, the rubber band and the
// history. Each returns true when the view changed and the control repaints
// (while autoUpdate is on); rightAxisUsed is the calling control's flag, which
// decides whether the history keeps the right axis.
namespace graph {

enum class ScrollDirection { Up, Down, Left, Right };

// Restores and drops the newest history entry; false on an empty history.
bool StepHistoryBack(GraphModule& module, bool rightAxisUsed);
// Keeps the middle three quarters of the left value range and of the time range.
void ZoomViewIn(GraphModule& module, bool rightAxisUsed);
// Widens both by a sixth a side up to the full range; false when the view already is the full range.
bool ZoomViewOut(GraphModule& module, bool rightAxisUsed);
// One label step, never past the full range; false when the view touches that limit already.
bool ScrollView(GraphModule& module, ScrollDirection direction, bool rightAxisUsed);
// The view of the plot pixels between the two corners (top-left, bottom-right),
// converted with the ranges and the plot of the last drawing.
void ZoomToPixels(GraphModule& module, QPoint topLeft, QPoint bottomRight, bool rightAxisUsed);

} // namespace graph
