// The fills of the scaled-sensor and drive loggers (types 8.1 to 8.3): the
// limits in the unit their calibration gives, dip mode included.
#include "frmStartControls.h"

#include "ScaledScales.h"

#include "core/GlobalState.h"

#include <QLabel>

namespace ui {
namespace {

constexpr int32_t kVolt = 178;
constexpr int32_t kDrive = 409;
constexpr int32_t kKiloAmperePerMetre = 412;

} // namespace

// All loggers set up no tables: the limit boxes then store nothing.
void frmStart::FillScaled(int32_t typeLabel, const std::function<QString(const LoggerRecord&)>& unit) {
    start_limits::LimitTables tables;
    FillTitleAndInfo({typeLabel, [&](const LoggerRecord& r) {
                          if (!r.NumberFormat.isEmpty())
                              LimitFormat_ = r.NumberFormat;
                          tables = start_fills::ScaledLimits(LoggerVersion_, r);
                          SetCaption(C().lblRange, start_fills::ScaledRange(tables, unit(r)));
                      }});
    SetWarning(0, 0);
    FillThreshold(tables);
    FillSettingsAndButtons();
    // The interval as the logger had it passes the interval rule, which the
    // sensor supply may raise.
    ApplyIntervalRule();
}

void frmStart::Fill_81() {
    FillScaled(kVolt, [](const LoggerRecord& r) { return r.Unit; });
}

void frmStart::Fill_82() {
    Fill_81();
}

void frmStart::Fill_83() {
    FillScaled(kDrive, [](const LoggerRecord&) { return LangText(kKiloAmperePerMetre); });
}

} // namespace ui
