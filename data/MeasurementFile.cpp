#include "MeasurementFile.h"

#include "core/Conversions.h"
#include "core/Rounding.h"
#include "data/SampleClock.h"

#include <QDate>
#include <QTime>

#include <algorithm>

namespace MeasurementFile {

namespace {

constexpr int kExtensionLength = 3;
constexpr int kHighestTypeByte = 99; // two decimal digits
constexpr int kLastYear = 0xFFFF;
constexpr size_t kTimeLength = 7;
const QDate kDateOrigin(1899, 12, 30);

std::string Field(std::string_view head, size_t offset, size_t length) {
    return offset < head.size() ? std::string(head.substr(offset, length)) : std::string();
}

std::optional<std::string> TimeBytes(OleDate time) {
    const int64_t seconds = SampleClock::SecondsOf(time);
    const int64_t day = seconds >= 0 ? seconds / SampleClock::SecondsPerDay
                                     : -((-seconds + SampleClock::SecondsPerDay - 1) / SampleClock::SecondsPerDay);
    const int64_t second = seconds - day * SampleClock::SecondsPerDay;
    const QDate date = kDateOrigin.addDays(day);
    if (!date.isValid() || date.year() < 0 || date.year() > kLastYear)
        return std::nullopt;
    const int year = date.year();
    const char bytes[kTimeLength] = {
        static_cast<char>(second / 3600),     static_cast<char>(second / 60 % 60),
        static_cast<char>(second % 60),       static_cast<char>(date.day()),
        static_cast<char>(date.month()),      static_cast<char>(year >> 8),
        static_cast<char>(year & 0xFF),
    };
    return std::string(bytes, kTimeLength);
}

std::optional<OleDate> TimeOf(std::string_view bytes) {
    const auto at = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
    const QTime time(at(0), at(1), at(2));
    const QDate date(at(5) << 8 | at(6), at(4), at(3));
    if (!time.isValid() || !date.isValid())
        return std::nullopt;
    return OleDate::FromDateTime(date, time);
}

} // namespace

Kind KindOf(const QString& path) {
    const QString extension = path.right(kExtensionLength).toLower();
    if (extension == u"mv2")
        return Kind::Mv2;
    if (extension == u"mvl")
        return Kind::Mvl;
    return Kind::Other;
}

std::optional<float> TypeCodeOf(uint8_t typeByte) {
    const int high = typeByte >> 4;
    const int low = typeByte & 0x0F;
    if (high > 9 || low > 9)
        return std::nullopt;
    return static_cast<float>(high * 10 + low) / 10.0f;
}

std::optional<uint8_t> TypeByteOf(float typeCode) {
    const double tenfold = RoundHalfToEven(static_cast<double>(typeCode) * 10.0);
    if (!(tenfold >= 0 && tenfold <= kHighestTypeByte))
        return std::nullopt;
    const int digits = static_cast<int>(tenfold);
    return static_cast<uint8_t>(digits / 10 << 4 | digits % 10);
}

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

bool TimesMissing(const HeaderFields& fields) {
    return fields.Times.size() == TimesLength &&
           std::all_of(fields.Times.begin(), fields.Times.end(), [](char c) { return c == 0; });
}

std::optional<std::string> EncodeMv2Header(const QString& loggerID, float typeCode, std::string_view endMarker,
                                           OleDate first, OleDate last) {
    const std::optional<std::string> id = HexToStr(loggerID.toStdString());
    const std::optional<uint8_t> typeByte = TypeByteOf(typeCode);
    const std::optional<std::string> firstBytes = TimeBytes(first);
    const std::optional<std::string> lastBytes = TimeBytes(last);
    if (loggerID.size() != 2 * static_cast<qsizetype>(IdLength) || !id || !typeByte || !firstBytes || !lastBytes)
        return std::nullopt;
    std::string marker(endMarker.substr(0, MarkerLength));
    marker.resize(MarkerLength, '\0');
    return *id + static_cast<char>(*typeByte) + marker + *firstBytes + *lastBytes;
}

std::optional<std::string> Mv2HeaderOf(const LoggerRecord& record) {
    const auto& times = record.Series.Times;
    if (record.SampleCount < 1 || static_cast<size_t>(record.SampleCount) > times.size())
        return std::nullopt;
    return EncodeMv2Header(record.LoggerID, record.LoggerVersion, record.EndMarker, times.front(),
                           times[static_cast<size_t>(record.SampleCount) - 1]);
}

std::optional<Mv2Header> DecodeMv2Header(std::string_view head) {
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
    if (!TimesMissing(fields)) {
        header.First = TimeOf(std::string_view(fields.Times).substr(0, kTimeLength));
        header.Last = TimeOf(std::string_view(fields.Times).substr(kTimeLength));
        if (!header.First || !header.Last)
            return std::nullopt;
    }
    return header;
}

} // namespace MeasurementFile
