#pragma once

#include "ui/main/LayoutGeometry.h"

// The layouts of the five views, computed in twips from the client size, the
// main toolbar, fixed margins and the measured captions on every resize.
// Values are read back from the controls placed before; nothing is clamped.
namespace ui {

// Left 10, top at the main toolbar's bottom less 90, 10 from the other edges;
// extraHeight lets a frame reach below the window.
void ArrangeViewFrame(LayoutGeometry& g, const QString& frame, float extraHeight = 0);
// The logo at the right edge of the view frame, 50 from the top.
void PlaceLogo(LayoutGeometry& g, const QString& frame);

void ArrangeStartView(LayoutGeometry& g);
void ArrangeGraphView(LayoutGeometry& g);
void ArrangeTableView(LayoutGeometry& g);
void ArrangeLoggerView(LayoutGeometry& g);
void ArrangeSetupView(LayoutGeometry& g);

} // namespace ui
