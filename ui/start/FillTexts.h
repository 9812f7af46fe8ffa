#pragma once

#include <QString>

#include <cstdint>
#include <string>

// The texts the fills compose from the string table and the record.
namespace start_fills {

// The window title of one logger: "Start of" and the name with the ID in
// parentheses, or the ID alone when the logger has no name.
QString LoggerTitle(const QString& loggerName, const QString& loggerID);

// String ids of a type 1.5 logger's range, warning and warning tool tip by
// its sensor marker; 0 for an empty text.
struct RangeTextIds {
    int32_t range = 0;
    int32_t warning = 0;
    int32_t warningTip = 0;
};
RangeTextIds RangeTexts15(uint8_t sensorMarker);

// The sensor marker: the first byte of the end marker (an empty marker reads
// as a byte of no known sensor).
uint8_t SensorMarker(const std::string& endMarker);

} // namespace start_fills
