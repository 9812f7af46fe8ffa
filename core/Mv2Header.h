#pragma once

#include "core/OleDate.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The 20-byte header of a measurement file (mv2), which every writer of such
// files builds alike: the read-out, the reading device, the export. The type
// code is kept in one byte whose hex digits are its decimal digits (4.2 is 0x42).
namespace MeasurementFile {

constexpr size_t Mv2HeaderLength = 20;
constexpr size_t Mv2IdOffset = 0;
constexpr size_t IdLength = 3;
constexpr size_t Mv2TypeOffset = 3;
constexpr size_t Mv2MarkerOffset = 4;
constexpr size_t MarkerLength = 2;
constexpr size_t Mv2TimesOffset = 6;
constexpr size_t TimesLength = 14;

// The type code of a type byte; nothing when its hex digits are not decimal.
std::optional<float> TypeCodeOf(uint8_t typeByte);
// The type byte of a code from 0.0 to 9.9; nothing for others.
std::optional<uint8_t> TypeByteOf(float typeCode);

// One time of the header: hour, minute, second, day, month, year high byte,
// year low byte, one byte each. Nothing for a time outside the years 0 to 65535.
std::optional<std::string> TimeBytes(OleDate time);

// The six hex digits of the ID as three bytes, the type byte, the first two
// bytes of the end marker (zero bytes where it is shorter) and the two times.
// Nothing for an ID that is not six hex digits, a type code without a type
// byte or a time outside the years 0 to 65535.
std::optional<std::string> EncodeMv2Header(const QString& loggerID, float typeCode,
                                           std::string_view endMarker, OleDate first, OleDate last);
// The same with fourteen zero bytes for the times, for a writer that does not
// know them: the readers take the times from the data then.
std::optional<std::string> EncodeMv2HeaderWithoutTimes(const QString& loggerID, float typeCode,
                                                       std::string_view endMarker);

} // namespace MeasurementFile
