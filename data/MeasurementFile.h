#pragma once

#include "core/LoggerRecord.h"
#include "core/Mv2Header.h"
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
