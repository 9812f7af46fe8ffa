// The arrangements of the scaled-sensor and drive loggers (types 8.1 to 8.3):
// their column, and the calibrate button the settings ask for.
#include "frmStartControls.h"

#include "StartLayouts.h"

#include "core/GlobalState.h"
#include "ui/main/WidgetGeometry.h"

#include <QDialog>
#include <QPushButton>

namespace ui {
namespace {

constexpr int32_t kReference = 394;
constexpr float kNoMargin = 0;
// 8.2 keeps its button outside the client area, where only its access key reaches it.
const TwipsBox kOffWindow{-100, -100, 10, 10};

} // namespace

// The resolution frame is laid out although it stays hidden.
void frmStart::LayoutScaled(bool referenceOffered, bool calibrateKeptOffWindow) {
    WidgetGeometry g(*window_);
    if (g.Minimized())
        return;
    start_layouts::Layout_fraLoggerInfo(g);
    Layout_fraStartThreshold(g);
    start_layouts::Layout_fraMeasuringSolution(g);
    Layout_fraLoggerSettings(g);
    bool calibrate = start_layouts::CalibrateSetting(LoggerArrayPosition_);
    if (!calibrate && referenceOffered && start_layouts::ReferenceSetting(LoggerArrayPosition_)) {
        calibrate = true;
        C().cmdCalibrate->setText(LangText(kReference));
    }
    start_layouts::ArrangeThresholdColumn(g, kNoMargin, {calibrate ? start_layouts::kCalibrate : QString()});
    if (calibrateKeptOffWindow && !calibrate && LoggerArrayPosition_ >= 0) {
        g.Move(start_layouts::kCalibrate, kOffWindow);
        g.Show(start_layouts::kCalibrate);
    }
}

void frmStart::Layout_81() {
    LayoutScaled(true, false);
}

void frmStart::Layout_82() {
    LayoutScaled(false, true);
}

void frmStart::Layout_83() {
    Layout_81();
}

} // namespace ui
