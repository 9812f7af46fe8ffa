#include "FillTexts.h"

#include "core/GlobalState.h"

namespace start_fills {
namespace {

constexpr int32_t kStartOf = 182;
constexpr int32_t kRangeFull = 200;      // -40 to +85 °C
constexpr int32_t kRangeFromMinus20 = 201;
constexpr int32_t kRangeFromZero = 202;
constexpr int32_t kWarning105 = 317;
constexpr int32_t kWarning120 = 318;
constexpr int32_t kWarningTip = 319;

constexpr uint8_t kFullRangeSensor = 0xAD;
constexpr uint8_t kMinus20Sensor = 0xD5;
constexpr uint8_t kZeroSensor = 0xFD;
constexpr uint8_t kNoSensor = 0;

} // namespace

QString LoggerTitle(const QString& loggerName, const QString& loggerID) {
    const QString title = LangText(kStartOf) + u' ';
    if (loggerName.isEmpty())
        return title + loggerID;
    return title + loggerName + u'(' + loggerID + u')';
}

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

uint8_t SensorMarker(const std::string& endMarker) {
    return endMarker.empty() ? kNoSensor : static_cast<uint8_t>(endMarker.front());
}

} // namespace start_fills
