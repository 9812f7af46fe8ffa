/*
 * Composes window titles and range labels, and maps a logger's sensor byte to string ids, bounds
 * and a resolution option. SensorMarker extracts that byte from the end marker; RangeTexts15 and
 * TempSensorPage40 each switch on it and fall back to the -40 °C range for a byte they don't list.
 * The numbers returned are ids, which still have to be looked up with LangText.
 */
#include "FillTexts.h"

#include "core/GlobalState.h"

using namespace Qt::StringLiterals;

namespace start_fills {
namespace {

constexpr int32_t kRangeFull = 200;      // -40 to +85 °C
constexpr int32_t kRangeFromMinus20 = 201;
constexpr int32_t kRangeFromZero = 202;
constexpr int32_t kWarning105 = 317;
constexpr int32_t kWarning120 = 318;
constexpr int32_t kWarningTip = 319;

constexpr int32_t kRangeExtended = 199; // shown as -40 to +85 °C, with the +120 °C warning
constexpr int32_t kTo = 349;

constexpr uint8_t kExtendedSensor = 0xC7;
constexpr uint8_t kFullRangeSensor = 0xAD;
constexpr uint8_t kMinus20Sensor = 0xD5;
constexpr uint8_t kZeroSensor = 0xFD;
constexpr uint8_t kNoSensor = 0;

} // namespace

QString LoggerTitle(const QString& loggerName, const QString& loggerID, int32_t start) {
    const QString title = LangText(start) + u' ';
    if (loggerName.isEmpty())
        return title + loggerID;
    return title + loggerName + u'(' + loggerID + u')';
}

// The extended sensor has no case of its own here: it takes the default, the full range with the
// 120 °C warning. The full-range sensor is the one case with no warning, and its two zeros stand
// for empty texts.
RangeTextIds RangeTexts15(uint8_t sensorMarker) {
    switch (sensorMarker) {
    case kFullRangeSensor:
        return {kRangeFull, 0, 0};
    case kMinus20Sensor:
        return {kRangeFromMinus20, kWarning105, kWarningTip};
    case kZeroSensor:
        return {kRangeFromZero, kWarning120, kWarningTip};
    default:
        return {kRangeFull, kWarning120, kWarningTip};
    }
}

// An unknown or missing marker gets the same page as the full-range sensor, -40 to 85 at the
// coarse resolution. The extended sensor alone selects the fine one.
TempSensorPage TempSensorPage40(uint8_t sensorMarker) {
    constexpr int kFine = 0;   // 0.1 °C
    constexpr int kCoarse = 2; // 0.5 °C
    switch (sensorMarker) {
    case kExtendedSensor:
        return {-40, 120, kRangeExtended, kFine, kWarning120};
    case kMinus20Sensor:
        return {-20, 105, kRangeFromMinus20, kCoarse, kWarning105};
    case kZeroSensor:
        return {0, 120, kRangeFromZero, kCoarse, kWarning120};
    default:
        return {-40, 85, kRangeFull, kCoarse, kWarning120};
    }
}

// Built in two steps, as the label grows: the lower end, then the upper.
QString ThermocoupleRange(const QString& unit) {
    const QString lower = u"0 "_s + unit + u' ' + LangText(kTo);
    return lower + u' ' + QString::number(kThermocoupleTop) + u' ' + unit;
}

// The cast matters where char is signed: 0xC7 would otherwise be negative and match none of the
// marker constants once widened.
uint8_t SensorMarker(const std::string& endMarker) {
    return endMarker.empty() ? kNoSensor : static_cast<uint8_t>(endMarker.front());
}

} // namespace start_fills
