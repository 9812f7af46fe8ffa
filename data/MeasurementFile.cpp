/*
 * Reads and builds the header of a measurement file. The path's extension selects the layout,
 * ReadHeader cuts out the raw fields, and DecodeMv2Header turns them into a type code, an id and
 * the first and last time. In the other direction, Mv2HeaderOf encodes a header from a loaded
 * record. Raw fields may be short or empty; only the decoding step insists on a complete header.
 */
#include "MeasurementFile.h"

#include "core/Conversions.h"
#include "core/DateFunctions.h"

#include <algorithm>

namespace MeasurementFile {

namespace {

constexpr int kExtensionLength = 3;
constexpr size_t kTimeLength = 7;

// A field cut by the end comes back shorter, one beyond it empty; the test also keeps substr from
// throwing.
std::string Field(std::string_view head, size_t offset, size_t length) {
    return offset < head.size() ? std::string(head.substr(offset, length)) : std::string();
}

// Refuses what DateFromRecord refuses, so a header time is a date wherever the program reads one.
std::optional<OleDate> TimeOf(std::string_view bytes) {
    const auto at = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    DateTimeRecord parts;
    parts.Hour = at(0);
    parts.Minute = at(1);
    parts.Second = at(2);
    parts.Day = at(3);
    parts.Month = at(4);
    // The year is stored high byte first: 07 E8 gives 2024.
    parts.Year = static_cast<int16_t>(static_cast<uint16_t>(at(5) << 8 | at(6)));
    const OleDate time = DateFromRecord(parts);
    // DateFromRecord reports a bad date through the year, so this test must come after the call.
    if (parts.Year == BadDateYear)
        return std::nullopt;
    return time;
}

} // namespace

Kind KindOf(const QString& path) {
    // Compares the last three characters in lower case, so MV2 and mv2 are the same kind.
    const QString extension = path.right(kExtensionLength).toLower();
    if (extension == u"mv2")
        return Kind::Mv2;
    if (extension == u"mvl")
        return Kind::Mvl;
    return Kind::Other;
}

// Fields that a kind lacks stay empty: a raw data file yields only id and type byte, another kind
// nothing.
HeaderFields ReadHeader(Kind kind, std::string_view head) {
    HeaderFields fields;
    if (kind == Kind::Mvl) {
        fields.Id = Field(head, MvlIdOffset, IdLength);
        fields.TypeByte = Field(head, MvlTypeOffset, 1);
    } else if (kind == Kind::Mv2) {
        fields.Id = Field(head, Mv2IdOffset, IdLength);
        fields.TypeByte = Field(head, Mv2TypeOffset, 1);
        fields.EndMarker = Field(head, Mv2MarkerOffset, MarkerLength);
        fields.Times = Field(head, Mv2TimesOffset, TimesLength);
        fields.Flags = Field(head, Mv2FlagsOffset, 1);
    }
    return fields;
}

// A block of times that was cut short does not count as missing, even if all its bytes are zero.
bool TimesMissing(const HeaderFields& fields) {
    return fields.Times.size() == TimesLength &&
           std::all_of(fields.Times.begin(), fields.Times.end(), [](char c) { return c == 0; });
}

std::optional<std::string> Mv2HeaderOf(const LoggerRecord& record) {
    const auto& times = record.Series.Times;
    // Guards both accesses below: with at least one sample and no more than there are times, the
    // first and the last entry exist.
    if (record.SampleCount < 1 || static_cast<size_t>(record.SampleCount) > times.size())
        return std::nullopt;
    return EncodeMv2Header(record.LoggerID, record.LoggerVersion, record.EndMarker, times.front(),
                           times[static_cast<size_t>(record.SampleCount) - 1]);
}

std::optional<Mv2Header> DecodeMv2Header(std::string_view head) {
    // With the full length present, the type byte can be indexed and both times read below.
    if (head.size() < Mv2HeaderLength)
        return std::nullopt;
    const HeaderFields fields = ReadHeader(Kind::Mv2, head);
    const std::optional<float> type = TypeCodeOf(static_cast<uint8_t>(fields.TypeByte[0]));
    if (!type)
        return std::nullopt;
    Mv2Header header;
    header.LoggerID = QString::fromStdString(StrToHex(fields.Id));
    header.TypeCode = *type;
    header.EndMarker = fields.EndMarker;
    // Times that are all zero are accepted and leave First and Last unset. Otherwise both must be
    // real dates, and one bad date refuses the whole header.
    if (!TimesMissing(fields)) {
        header.First = TimeOf(std::string_view(fields.Times).substr(0, kTimeLength));
        header.Last = TimeOf(std::string_view(fields.Times).substr(kTimeLength));
        if (!header.First || !header.Last)
            return std::nullopt;
    }
    return header;
}

} // namespace MeasurementFile
