/*
 * Extracts ID, name, type, times and interval from the first bytes of a measurement file, without
 * reading the rest. The extension selects one of two decoders, and each checks the length before
 * it touches a byte. A raw file stores its times as BCD and may need its start calculated, while
 * the other kind has a decoded header in front of a memory image. A failed check at any step
 * returns nullopt, so a partly filled header never gets out.
 */
#include "FileHeader.h"

#include "core/Conversions.h"
#include "core/DateFunctions.h"
#include "core/LoggerTypes.h"
#include "core/Windows1252.h"
#include "data/MemoryImageHeader.h"

#include <QFile>

#include <array>

namespace ui {

namespace {

using MeasurementFile::Kind;

constexpr size_t kMvlShortest = MeasurementFile::MvlTypeOffset + 1;
constexpr size_t kMv2Shortest = MeasurementFile::Mv2HeaderLength + 12; // through the interval
constexpr size_t kIdLength = MeasurementFile::IdLength;
constexpr size_t kNameOffset = 16;
constexpr size_t kNameLength = 15;
constexpr uint8_t kStartTimeFlag = 0x08;
constexpr size_t kFlagsOffset = 13;
constexpr int16_t kYearPivot = 80; // two-digit years below it are 20xx, else 19xx

// Offsets of day, month, year, hour, minute and second of the two raw-file times.
constexpr std::array<size_t, 6> kProgrammingTime{0, 1, 2, 3, 4, 5};
constexpr std::array<size_t, 6> kStartTime{35, 36, 37, 34, 33, 32};

// The cast keeps bytes above 0x7F positive where char is signed. The offset is not checked here;
// callers test the length first.
uint8_t At(std::string_view head, size_t offset) {
    return static_cast<uint8_t>(head[offset]);
}

// Each half of the byte is one decimal digit: 0x47 gives 47, and 0x4A is refused because its low
// half is above 9.
std::optional<int16_t> Bcd(uint8_t byte) {
    const int high = byte >> 4;
    const int low = byte & 0x0F;
    if (high > 9 || low > 9)
        return std::nullopt;
    return static_cast<int16_t>(high * 10 + low);
}

// A raw file's BCD time; nothing when a byte is not decimal or the fields make no date.
std::optional<OleDate> BcdTime(std::string_view head, const std::array<size_t, 6>& offsets) {
    std::array<int16_t, 6> fields{};
    for (size_t i = 0; i < offsets.size(); ++i) {
        const std::optional<int16_t> field = Bcd(At(head, offsets[i]));
        if (!field)
            return std::nullopt;
        fields[i] = *field;
    }
    DateTimeRecord parts;
    parts.Day = fields[0];
    parts.Month = fields[1];
    // 79 becomes 2079 and 80 becomes 1980.
    parts.Year = static_cast<int16_t>(fields[2] + (fields[2] < kYearPivot ? 2000 : 1900));
    parts.Hour = fields[3];
    parts.Minute = fields[4];
    parts.Second = fields[5];
    const OleDate time = DateFromRecord(parts);
    // The conversion reports fields that make no date through the record's year, so this test has
    // to follow the call.
    if (parts.Year == BadDateYear)
        return std::nullopt;
    return time;
}

// What there is of the name field, without the blanks around it.
QString NameAt(std::string_view head, size_t offset) {
    // The name may lie partly or wholly beyond the bytes read: substr shortens it in the first
    // case, and the offset test prevents its exception in the second.
    const std::string_view field = offset < head.size() ? head.substr(offset, kNameLength) : std::string_view();
    QString name = FromWindows1252(field);
    qsizetype begin = 0;
    qsizetype end = name.size();
    while (begin < end && name[begin] == u' ')
        ++begin;
    while (end > begin && name[end - 1] == u' ')
        --end;
    return name.mid(begin, end - begin);
}

std::optional<FileHeader> DecodeMvl(std::string_view head) {
    if (head.size() < kMvlShortest)
        return std::nullopt;
    const std::optional<float> type = MeasurementFile::TypeCodeOf(At(head, MeasurementFile::MvlTypeOffset));
    if (!type)
        return std::nullopt;
    FileHeader header;
    header.LoggerID = QString::fromStdString(StrToHex(head.substr(MeasurementFile::MvlIdOffset, kIdLength)));
    header.TypeCode = *type;
    // With the flag set the file holds the start time itself. Otherwise, and for type 1.5 whatever
    // the flag says, the start is the programming time plus the delay.
    if ((At(head, kFlagsOffset) & kStartTimeFlag) && *type != LoggerType::V15) {
        const std::optional<OleDate> start = BcdTime(head, kStartTime);
        if (!start)
            return std::nullopt;
        header.First = *start;
    } else {
        const std::optional<OleDate> programmed = BcdTime(head, kProgrammingTime);
        if (!programmed)
            return std::nullopt;
        // OLE dates count in days, so the delay in seconds is converted before it is added.
        header.First = OleDate(programmed->Value() +
                               OleDate::FromSeconds(static_cast<double>(MemoryImageHeader::DelaySeconds(head))).Value());
    }
    header.IntervalSeconds = MemoryImageHeader::IntervalSeconds(head, MemoryImageHeader::IntervalForm::ThreeBytes);
    header.LoggerName = NameAt(head, kNameOffset);
    return header;
}

std::optional<FileHeader> DecodeMv2(std::string_view head) {
    if (head.size() < kMv2Shortest)
        return std::nullopt;
    const std::optional<MeasurementFile::Mv2Header> mv2 = MeasurementFile::DecodeMv2Header(head);
    if (!mv2)
        return std::nullopt;
    // The memory image begins behind the header, so the interval and the name are located from
    // there and not from the start of the file. The length test above ensures that this substr
    // does not throw.
    const std::string_view image = head.substr(MeasurementFile::Mv2HeaderLength);
    FileHeader header;
    header.LoggerID = mv2->LoggerID;
    header.TypeCode = mv2->TypeCode;
    // A time the header does not give becomes 0, and the file is still listed; in a raw file an
    // unreadable time rejects the file.
    header.First = mv2->First.value_or(OleDate());
    header.Last = mv2->Last.value_or(OleDate());
    header.IntervalSeconds = MemoryImageHeader::IntervalSeconds(image, MemoryImageHeader::IntervalForm::ThreeBytes);
    header.LoggerName = NameAt(image, kNameOffset);
    return header;
}

} // namespace

std::optional<FileHeader> DecodeFileHeader(Kind kind, std::string_view head) {
    // Limits a longer input to what ReadFileHeader would have read, so both ways in give the same
    // result.
    head = head.substr(0, MeasurementFile::HeaderReadLength);
    switch (kind) {
    case Kind::Mvl:
        return DecodeMvl(head);
    case Kind::Mv2:
        return DecodeMv2(head);
    case Kind::Other:
        break;
    }
    return std::nullopt;
}

std::optional<FileHeader> ReadFileHeader(const QString& path) {
    const Kind kind = MeasurementFile::KindOf(path);
    if (kind == Kind::Other)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A short or failed read needs no test of its own, because the decoders refuse a head that is
    // too short. The view points into this array, which must live until decoding is done.
    const QByteArray head = file.read(static_cast<qint64>(MeasurementFile::HeaderReadLength));
    return DecodeFileHeader(kind, std::string_view(head.constData(), static_cast<size_t>(head.size())));
}

} // namespace ui
