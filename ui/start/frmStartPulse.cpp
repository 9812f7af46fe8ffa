// The pages of the pulse loggers (types 9.3 and 3.1): the info and settings
// frames, the range from the pulse factor, and Calibrate for one logger.
#include "frmStartControls.h"

#include "PulseTexts.h"
#include "StartLayouts.h"

#include <QLabel>

namespace ui {
namespace {

constexpr int32_t kPulse = 404;
constexpr int32_t kVibrationPulses = 923;

} // namespace

void frmStart::FillPulse(int32_t typeLabel, const std::function<QString(const LoggerRecord&)>& range) {
    PageTexts page{typeLabel, [&](const LoggerRecord& r) { SetCaption(C().lblRange, range(r)); }};
    page.zeroIntervalKept = false;
    FillTitleAndInfo(page);
    SetWarning(0, 0);
    FillSettingsAndButtons();
}

void frmStart::Fill_93() {
    FillPulse(kPulse, [](const LoggerRecord& r) {
        return start_fills::PulseRange93(r.Unit, start_fills::PulseFactor(r));
    });
}

void frmStart::Fill_31() {
    FillPulse(kVibrationPulses,
              [](const LoggerRecord& r) { return start_fills::PulseRange31(start_fills::PulseFactor(r)); });
}

// Calibrate for one logger whatever the user's setting; 3.1 hides it again
// after, leaving its place empty.
void frmStart::Layout_93() {
    LayoutInfoAndSettings({LoggerArrayPosition_ >= 0 ? start_layouts::kCalibrate : QString()});
}

} // namespace ui
