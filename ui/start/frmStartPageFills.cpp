// The fills of the types with a one-channel threshold: temperature 4.0 to
// 4.2, thermocouple 4.3, event temperature 4.5, humidity 5.0, voltage 8.0.
#include "frmStartControls.h"

#include "FillTexts.h"

#include "core/GlobalState.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace ui {
namespace {

constexpr int32_t kTemp01 = 146;
constexpr int32_t kTempTK = 390;
constexpr int32_t kTempEvent = 352;
constexpr int32_t kHumidity = 149;
constexpr int32_t kVolt = 312;
constexpr int32_t kRangeExtended = 199;
constexpr int32_t kRangeHumidity = 256;
constexpr int32_t kRangeVolt = 308;
constexpr int32_t kWarning120 = 318;
constexpr int32_t kWarningTip = 319;
constexpr int32_t kResolutionFrame = 203;
constexpr int32_t kFirstResolution = 204; // to 206
constexpr int32_t kThresholdFrame = 209;
constexpr int32_t kThresholdSwitch = 193;
constexpr int32_t kUpperCaption = 194;
constexpr int32_t kUnderCaption = 195;
constexpr int32_t kDeliveryData = 363;

using start_limits::LimitTables;

// Bounds and defaults (lower, upper) of the pages whose tables are fixed.
const LimitTables kAllTemperatures{{20, 35}, {-40}, {120}};
const LimitTables kHumidities{{30, 40}, {5}, {95}};
const LimitTables kVoltages{{1, 2}, {0}, {2.5}};
// Thermocouples: one logger from 0, all from 1, up to the range's top.
const LimitTables kAllThermocouples{{0, 1019}, {1}, {start_fills::kThermocoupleTop}};
// What the settings read gives a block without valid settings.
const std::vector<double> kThermocoupleUnread{10, 20};

} // namespace

// F9 of the threshold frame: its captions, its switch as the logger reported
// it, and the limit tables with their texts.
void frmStart::FillThreshold(const LimitTables& tables, bool changeRule) {
    Controls& c = C();
    c.fraStartThreshold->setTitle(LangText(kThresholdFrame));
    c.chkStartThresholdSwith->setText(LangText(kThresholdSwitch));
    SetCaption(c.upper.label, LangText(kUpperCaption));
    SetCaption(c.under.label, LangText(kUnderCaption));
    const bool on = LoggerArrayPosition_ >= 0 &&
                    modGlobal.Loggers.at(static_cast<size_t>(LoggerArrayPosition_)).StatusFlags[0] != 0;
    Enable_fraStartThreshold(on ? 1 : 0);
    c.chkStartThresholdSwith->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    FillLimitTables(tables, changeRule);
}

void frmStart::Fill_40() {
    Controls& c = C();
    LimitTables tables = kAllTemperatures;
    FillTitleAndInfo({kTemp01, [&](const LoggerRecord& r) {
                          const start_fills::TempSensorPage sensor =
                              start_fills::TempSensorPage40(start_fills::SensorMarker(r.EndMarker));
                          tables.Min = {sensor.lowest};
                          tables.Max = {sensor.highest};
                          SetCaption(c.lblRange, LangText(sensor.range));
                          c.optMeasuringSolution.at(static_cast<size_t>(sensor.resolutionOption))->setChecked(true);
                          SetWarning(sensor.warning, kWarningTip);
                      }});
    c.fraMeasuringSolution->setTitle(LangText(kResolutionFrame));
    for (size_t i = 0; i < c.optMeasuringSolution.size(); ++i)
        c.optMeasuringSolution[i]->setText(LangText(kFirstResolution + static_cast<int32_t>(i)));
    // The choice follows the sensor: the user never sees it.
    c.fraMeasuringSolution->hide();
    FillThreshold(tables);
    FillSettingsAndButtons();
}

// The limits go out as the logger reported them until the user edits a box,
// so their texts are written without the change rule.
void frmStart::Fill_43() {
    LimitTables tables = kAllThermocouples;
    PageTexts page{kTempTK, [&](const LoggerRecord& r) {
                       tables.Min = {0};
                       tables.Value = r.CalValues.size() >= kThermocoupleUnread.size()
                                          ? std::vector<double>(r.CalValues.begin(), r.CalValues.begin() + 2)
                                          : kThermocoupleUnread;
                       SetCaption(C().lblRange, start_fills::ThermocoupleRange(r.Unit));
                       SetWarning(0, 0);
                   }};
    page.titleStart = kTempTK;
    FillTitleAndInfo(page);
    FillThreshold(tables, false);
    FillSettingsAndButtons();
}

// The warning stays shown for one logger: nothing here hides it.
void frmStart::Fill_45() {
    Controls& c = C();
    FillTitleAndInfo({kTempEvent, [&](const LoggerRecord&) {
                          SetCaption(c.lblRange, LangText(kRangeExtended));
                          c.optMeasuringSolution[0]->setChecked(true);
                          SetWarning(kWarning120, kWarningTip);
                      }});
    FillThreshold(kAllTemperatures);
    FillSettingsAndButtons();
    c.cmdText->setText(LangText(kDeliveryData));
}

void frmStart::Fill_50() {
    FillTitleAndInfo({kHumidity, [](const LoggerRecord&) {}});
    SetCaption(C().lblRange, LangText(kRangeHumidity));
    SetWarning(0, 0);
    FillThreshold(kHumidities);
    FillSettingsAndButtons();
}

void frmStart::Fill_80() {
    FillTitleAndInfo({kVolt, [this](const LoggerRecord&) { SetCaption(C().lblRange, LangText(kRangeVolt)); }});
    SetWarning(0, 0);
    FillThreshold(kVoltages);
    FillSettingsAndButtons();
}

} // namespace ui
