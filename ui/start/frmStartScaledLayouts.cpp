// The arrangements of the scaled-sensor and drive loggers (types 8.1 to 8.3).
#include "frmStartControls.h"

#include "StartLayouts.h"

#include "ui/main/WidgetGeometry.h"

#include <QDialog>

namespace ui {
namespace {

constexpr float kNoMargin = 0;

} // namespace

// The resolution frame is laid out although it stays hidden.
void frmStart::LayoutScaled() {
    WidgetGeometry g(*window_);
    if (g.Minimized())
        return;
    start_layouts::Layout_fraLoggerInfo(g);
    Layout_fraStartThreshold(g);
    start_layouts::Layout_fraMeasuringSolution(g);
    Layout_fraLoggerSettings(g);
    const bool calibrate = start_layouts::CalibrateSetting(LoggerArrayPosition_);
    start_layouts::ArrangeThresholdColumn(g, kNoMargin, {calibrate ? start_layouts::kCalibrate : QString()});
}

void frmStart::Layout_81() {
    LayoutScaled();
}

void frmStart::Layout_82() {
    LayoutScaled();
}

void frmStart::Layout_83() {
    LayoutScaled();
}

} // namespace ui
