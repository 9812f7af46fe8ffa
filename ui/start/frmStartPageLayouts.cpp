// The arrangements of the types with a one-channel threshold.
#include "frmStartControls.h"

#include "BoxAllowance.h"
#include "StartLayouts.h"
#include "UpDown.h"

#include "data/NumberFormat.h"
#include "ui/main/WidgetGeometry.h"

#include "platform/Twips.h"

#include <QDialog>
#include <QLineEdit>

#include <algorithm>

namespace ui {
namespace {

constexpr float kNoMargin = 0;
constexpr float kInfoMargin = 50;
constexpr float kButtonAllowance = 100;
constexpr float kTallButtonAllowance = 120;

} // namespace

// The platform's box keeps a frame and margins around its text that the
// allowance may not cover; the upper box keeps its text clear of the arrows
// that overlap it, which lie above it.
void frmStart::Layout_fraStartThreshold(LayoutGeometry& g) {
    const Controls& c = C();
    QLineEdit& upper = *c.upper.text;
    const int overlap = platform::PixelsFromTwips(static_cast<int32_t>(start_layouts::kArrowOverlap));
    upper.setTextMargins(0, 0, overlap, 0);
    // Without tables (all scaled-sensor loggers) the box is sized for a zero.
    const double widest = Limits_.Max.empty() ? 0 : Limits_.Max[0];
    start_layouts::Layout_fraStartThreshold(g, NumberFormat(LimitFormat_)(widest),
                                            BoxAllowance(upper, overlap));
    c.upper.upDown->raise();
}

void frmStart::LayoutThresholdColumn(float infoMargin, start_layouts::ButtonRow buttons) {
    WidgetGeometry g(*window_);
    if (g.Minimized())
        return;
    start_layouts::Layout_fraLoggerInfo(g);
    Layout_fraStartThreshold(g);
    Layout_fraLoggerSettings(g);
    start_layouts::ArrangeThresholdColumn(g, infoMargin, buttons);
}

void frmStart::Layout_40() {
    WidgetGeometry g(*window_);
    if (g.Minimized())
        return;
    const bool calibrate = start_layouts::CalibrateSetting(LoggerArrayPosition_);
    start_layouts::Layout_fraLoggerInfo(g);
    Layout_fraStartThreshold(g);
    start_layouts::Layout_fraMeasuringSolution(g);
    Layout_fraLoggerSettings(g);
    start_layouts::ArrangeResolutionColumn(
        g, {calibrate ? start_layouts::kCalibrate : QString(), kButtonAllowance});
}

void frmStart::Layout_43() {
    const bool calibrate = start_layouts::CalibrateSetting(LoggerArrayPosition_);
    LayoutThresholdColumn(kNoMargin, {calibrate ? start_layouts::kCalibrate : QString(), kButtonAllowance});
}

// Never a calibrate button; delivery data for one logger.
void frmStart::Layout_45() {
    LayoutThresholdColumn(kInfoMargin, {LoggerArrayPosition_ >= 0 ? start_layouts::kDeliveryData : QString(),
                                        kTallButtonAllowance});
}

void frmStart::Layout_50() {
    const bool calibrate = start_layouts::CalibrateSetting(LoggerArrayPosition_);
    LayoutThresholdColumn(kNoMargin,
                          {calibrate ? start_layouts::kCalibrate : QString(), kTallButtonAllowance});
}

void frmStart::Layout_80() {
    const bool calibrate = start_layouts::CalibrateSetting(LoggerArrayPosition_);
    LayoutThresholdColumn(kInfoMargin, {calibrate ? start_layouts::kCalibrate : QString(), kButtonAllowance});
}

} // namespace ui
