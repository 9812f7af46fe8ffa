// The page of a vibration logger (type 3.0): sensitivity, measuring duration
// per sample and the threshold, in one column with the info and settings.
#include "frmStartControls.h"

#include "BoxAllowance.h"
#include "VibrationFrames.h"

#include "core/GlobalState.h"
#include "ui/main/WidgetGeometry.h"

#include <QDateTimeEdit>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ui {
namespace {

constexpr int32_t kVibration = 147;
constexpr int32_t kRangeVibration = 282;
constexpr int32_t kSensitivityFrame = 283;
constexpr int32_t kFirstSensitivity = 284; // to 287
constexpr int32_t kDurationFrame = 288;
constexpr int32_t kDurationCaption = 289;
constexpr int32_t kSeconds = 290;
// The range reads 0 to 255, but a limit travels as one byte holding the
// value + 1, so the upper limit stops at 254.
const start_limits::LimitTables kVibrations{{50, 100}, {0}, {254}};
const start_duration::DurationTable kDurations{1, 1, 240};
// The interval's high byte + 1 must fit a byte: at most FD20 seconds.
const QTime kLatestInterval(18, 0, 0);

} // namespace

void frmStart::Fill_30() {
    Controls& c = C();
    PageTexts page{kVibration, [](const LoggerRecord&) {}};
    page.zeroIntervalKept = false;
    FillTitleAndInfo(page);
    SetCaption(c.lblRange, LangText(kRangeVibration));
    SetWarning(0, 0);
    c.fraSensitivity->setTitle(LangText(kSensitivityFrame));
    for (size_t i = 0; i < c.optSensitivity.size(); ++i)
        c.optSensitivity[i]->setText(LangText(kFirstSensitivity + static_cast<int32_t>(i)));
    c.fraMeasuringLength->setTitle(LangText(kDurationFrame));
    SetCaption(c.lblMeasuringLength, LangText(kDurationCaption));
    SetCaption(c.lblMeasuringLengthWorth, LangText(kSeconds));
    FillDuration(kDurations);
    FillThreshold(kVibrations);
    FillSettingsAndButtons();
    c.dtpRangeInterval->setMaximumTime(kLatestInterval);
}

// The frames are laid out in one order and stacked in another.
void frmStart::Layout_30() {
    WidgetGeometry g(*window_);
    if (g.Minimized())
        return;
    start_layouts::Layout_fraLoggerInfo(g);
    Layout_fraLoggerSettings(g);
    start_layouts::Layout_fraMeasuringLength(g, BoxAllowance(*C().txtMeasuringLength));
    start_layouts::Layout_fraSensitivity(g);
    Layout_fraStartThreshold(g);
    const std::vector<QString> column{u"fraLoggerInfo"_s, u"fraStartThreshold"_s, u"fraSensitivity"_s,
                                      u"fraMeasuringLength"_s, u"fraLoggerSettings"_s};
    float width = 0;
    for (const QString& frame : column)
        width = std::max(width, g.Width(frame));
    start_layouts::ArrangeWindow(g, width, column, {});
}

} // namespace ui
