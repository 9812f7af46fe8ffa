#pragma once

#include "ui/main/LayoutGeometry.h"

#include <QString>

// The free text dialog's layout, in twips on its controls: one row a field
// (caption, then its box), Write and Close centred under the rows, the window
// around them and centred on the screen.
namespace text_layout {

QString LabelName(int field);
QString BoxName(int field);

// Does nothing while the window is minimised.
void ArrangeTextFields(ui::LayoutGeometry& g, int fieldCount);

} // namespace text_layout
