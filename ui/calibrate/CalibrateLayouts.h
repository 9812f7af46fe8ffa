#pragma once

#include "ui/main/LayoutGeometry.h"

#include <optional>

// The layouts of the calibration dialog, in twips on the window's controls.
namespace calibrate_layouts {

// The frame at its place, Close centred under it, the window around both and
// centred on the screen. Close is as high as its caption with an allowance,
// or closeHeight where a frame gives its own row height.
void FitDialogToFrame(ui::LayoutGeometry& g, const QString& frame, std::optional<float> closeHeight = {});

// Each arrange does nothing while the window is minimised.

// A frame of fixed size at left 100, top 0, widened where one of the controls
// inside it (a caption longer in our font) would reach its edge; then the fit.
void ArrangeFixedFrame(ui::LayoutGeometry& g, const QString& frame, const QStringList& inside);

// The frames of a reference: info box, a row of label, value box and unit,
// and the calibrate button; the row is reserved as wide as rowSample, the
// value box is as wide as boxSample.
struct ReferenceFrame {
    QString frame, info, label, value, unit, button;
    QString rowSample, boxSample;
};
void ArrangeReferenceFrame(ui::LayoutGeometry& g, const ReferenceFrame& names);

// The position frame: info box and, centred under it, a calibrate button
// wider than its caption.
void ArrangeFrame_61(ui::LayoutGeometry& g);

// The humidity frame: info box, step and delete buttons, and the row of the
// two measuring points, centred; Close as high as that row.
void ArrangeFrame_50(ui::LayoutGeometry& g);

// A scaled-input frame, its controls named with the type's suffix ("_81"):
// info box, the rows of the two points with their raw counts, decimals and
// unit, the supply row and the calibrate button.
void ArrangeFrame_8x(ui::LayoutGeometry& g, const QString& suffix);

} // namespace calibrate_layouts
