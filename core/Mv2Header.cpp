/*
 * Builds the header from a six-byte leading part and two seven-byte times, each made and checked
 * on its own as an optional byte string. One part that cannot be encoded makes the whole header
 * nothing, so a caller never gets a partial one. Times are rounded to whole seconds before they
 * are split into fields.
 */
#include "Mv2Header.h"

#include "core/Conversions.h"
#include "core/Rounding.h"
#include "core/SampleClock.h"

#include <QDate>

namespace MeasurementFile {

namespace {

constexpr int kHighestTypeByte = 99; // two decimal digits
constexpr int kLastYear = 0xFFFF;
constexpr size_t kTimeLength = TimesLength / 2;
const QDate kDateOrigin(1899, 12, 30);

// ID, type byte and marker: the first six bytes.
std::optional<std::string> Leading(const QString& loggerID, float typeCode, std::string_view endMarker) {
    const std::optional<std::string> id = HexToStr(loggerID.toStdString());
    const std::optional<uint8_t> typeByte = TypeByteOf(typeCode);
    // The size is tested besides the conversion because the bytes after the ID sit at fixed
    // offsets: a longer or shorter ID would shift them all.
    if (loggerID.size() != 2 * static_cast<qsizetype>(IdLength) || !id || !typeByte)
        return std::nullopt;
    std::string marker(endMarker.substr(0, MarkerLength));
    marker.resize(MarkerLength, '\0');
    return *id + static_cast<char>(*typeByte) + marker;
}

} // namespace

std::optional<std::string> TimeBytes(OleDate time) {
    const int64_t seconds = SampleClock::SecondsOf(time);
    const int64_t day = seconds >= 0
                            ? seconds / SampleClock::SecondsPerDay
                            : -((-seconds + SampleClock::SecondsPerDay - 1) / SampleClock::SecondsPerDay);
    const int64_t second = seconds - day * SampleClock::SecondsPerDay;
    const QDate date = kDateOrigin.addDays(day);
    // The year has to fit the two bytes it is split into below.
    if (!date.isValid() || date.year() < 0 || date.year() > kLastYear)
        return std::nullopt;
    const int year = date.year();
    // Day count 1.5 is 129600 seconds, so day 1 and second 43200: the bytes are 12, 0, 0, 31, 12,
    // 7, 107, the last two being 1899 as 7 * 256 + 107.
    const char bytes[kTimeLength] = {
        static_cast<char>(second / 3600), static_cast<char>(second / 60 % 60), static_cast<char>(second % 60),
        static_cast<char>(date.day()),    static_cast<char>(date.month()),     static_cast<char>(year >> 8),
        static_cast<char>(year & 0xFF),
    };
    return std::string(bytes, kTimeLength);
}

std::optional<float> TypeCodeOf(uint8_t typeByte) {
    const int high = typeByte >> 4;
    const int low = typeByte & 0x0F;
    // 0x42 splits into 4 and 2 and gives 4.2; 0x4A is refused, as its low digit is 10.
    if (high > 9 || low > 9)
        return std::nullopt;
    return static_cast<float>(high * 10 + low) / 10.0f;
}

std::optional<uint8_t> TypeByteOf(float typeCode) {
    // Rounded, not cut off: 4.2 as a float is slightly less, its tenfold about 41.999998, and
    // would become 41.
    const double tenfold = RoundHalfToEven(static_cast<double>(typeCode) * 10.0);
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(tenfold >= 0 && tenfold <= kHighestTypeByte))
        return std::nullopt;
    const int digits = static_cast<int>(tenfold);
    return static_cast<uint8_t>(digits / 10 << 4 | digits % 10);
}

std::optional<std::string> EncodeMv2Header(const QString& loggerID, float typeCode,
                                           std::string_view endMarker, OleDate first, OleDate last) {
    const std::optional<std::string> leading = Leading(loggerID, typeCode, endMarker);
    const std::optional<std::string> firstBytes = TimeBytes(first);
    const std::optional<std::string> lastBytes = TimeBytes(last);
    if (!leading || !firstBytes || !lastBytes)
        return std::nullopt;
    return *leading + *firstBytes + *lastBytes;
}

std::optional<std::string> EncodeMv2HeaderWithoutTimes(const QString& loggerID, float typeCode,
                                                       std::string_view endMarker) {
    std::optional<std::string> header = Leading(loggerID, typeCode, endMarker);
    // The zero bytes keep the header at its full length, so the data behind it starts at the same
    // offset.
    if (header)
        header->append(TimesLength, '\0');
    return header;
}

} // namespace MeasurementFile
