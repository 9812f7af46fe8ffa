#pragma once

#include "core/LoggerRecord.h"
#include "core/OleDate.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The two file layouts of measurement data. A measurement file (mv2) is a
// 20-byte header followed by the logger's memory image; the older raw data file
// (mvl, read only) is a 64-byte header followed by little-endian 4-byte floats.
// Both keep the type code in one byte whose hex digits are its decimal digits
// (4.2 is 0x42).
namespace MeasurementFile {

constexpr size_t Mv2HeaderLength = 20;
constexpr size_t Mv2IdOffset = 0;
constexpr size_t IdLength = 3;
constexpr size_t Mv2TypeOffset = 3;
constexpr size_t Mv2MarkerOffset = 4;
constexpr size_t MarkerLength = 2;
constexpr size_t Mv2TimesOffset = 6;
constexpr size_t TimesLength = 14;
// Byte 13 of the memory image: the channel-off flags of the two-channel types.
constexpr size_t Mv2FlagsOffset = Mv2HeaderLength + 13;

constexpr size_t MvlIdOffset = 48;
constexpr size_t MvlTypeOffset = 52;
constexpr size_t MvlHeaderLength = 64;
constexpr size_t MvlSampleLength = 4;

// The files' own header bytes that the opener reads: the longest header is the
// raw data file's.
constexpr size_t HeaderReadLength = 80;

enum class Kind { Mv2, Mvl, Other };

// By the last three characters of the name, in any letter case.
Kind KindOf(const QString& path);

// The type code of a type byte; nothing when its hex digits are not decimal.
std::optional<float> TypeCodeOf(uint8_t typeByte);
// The type byte of a code from 0.0 to 9.9; nothing for others.
std::optional<uint8_t> TypeByteOf(float typeCode);

// The fields of a file's first bytes; a field the bytes end inside is short.
struct HeaderFields {
    std::string Id;        // three bytes
    std::string TypeByte;  // one byte, or none
    std::string EndMarker; // two bytes (mv2)
    std::string Times;     // fourteen bytes (mv2)
    std::string Flags;     // the channel-off flags byte (mv2)
};

HeaderFields ReadHeader(Kind kind, std::string_view head);

// Fourteen zero bytes: the writer did not know the times.
bool TimesMissing(const HeaderFields& fields);

// The 20-byte header of a measurement file: the six hex digits of the ID as
// three bytes, the type byte, the first two bytes of the end marker (zero bytes
// where it is shorter) and the two times. Nothing for an ID that is not six
// hex digits, a type code without a type byte or a time outside the years 0
// to 65535.
std::optional<std::string> EncodeMv2Header(const QString& loggerID, float typeCode, std::string_view endMarker,
                                           OleDate first, OleDate last);

// The header of a record's measurement file: its ID, type and end marker and
// the times of the first and the last sample of its main series; nothing for a
// series without a sample (or one of the refusals above).
std::optional<std::string> Mv2HeaderOf(const LoggerRecord& record);

// What a header says, for a header round trip and the file chooser.
struct Mv2Header {
    QString LoggerID;
    float TypeCode = 0.0f;
    std::string EndMarker;
    std::optional<OleDate> First; // nothing when the times are missing
    std::optional<OleDate> Last;
};

// Nothing when the bytes are shorter than a header, the type byte is not
// decimal or a time is no valid date and time.
std::optional<Mv2Header> DecodeMv2Header(std::string_view head);

} // namespace MeasurementFile
