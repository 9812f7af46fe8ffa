#pragma once

#include <QString>

#include <cstdint>
#include <string>

// The texts the fills compose from the string table and the record.
namespace start_fills {

constexpr int32_t kStartOf = 182;

// The window title of one logger: "Start of" (or the type's own start text)
// and the name with the ID in parentheses, or the ID alone when the logger
// has no name.
QString LoggerTitle(const QString& loggerName, const QString& loggerID, int32_t start = kStartOf);

// String ids of a type 1.5 logger's range, warning and warning tool tip by
// its sensor marker; 0 for an empty text.
struct RangeTextIds {
    int32_t range = 0;
    int32_t warning = 0;
    int32_t warningTip = 0;
};
RangeTextIds RangeTexts15(uint8_t sensorMarker);

// What the sensor marker of a 4.0 to 4.2 logger decides: the limits' bounds,
// the range text, the resolution option and the warning caption.
struct TempSensorPage {
    double lowest = 0;
    double highest = 0;
    int32_t range = 0;
    int resolutionOption = 0;
    int32_t warning = 0;
};
TempSensorPage TempSensorPage40(uint8_t sensorMarker);

// The top of a thermocouple logger's range.
constexpr double kThermocoupleTop = 1020;
// The range of a thermocouple logger in its unit, "0 °C to 1020 °C".
QString ThermocoupleRange(const QString& unit);

// The sensor marker: the first byte of the end marker (an empty marker reads
// as a byte of no known sensor).
uint8_t SensorMarker(const std::string& endMarker);

} // namespace start_fills
