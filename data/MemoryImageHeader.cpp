#include "MemoryImageHeader.h"

#include "core/DateFunctions.h"
#include "core/SampleClock.h"
#include "core/Windows1252.h"
#include "data/ImageBytes.h"

#include <array>

namespace MemoryImageHeader {

namespace {

constexpr size_t kDelayByte = 6;
constexpr size_t kIntervalByte = 9;
constexpr size_t kNameByte = 16;
constexpr size_t kNameLength = 15;
constexpr int kYearBase = 2000;
constexpr uint8_t kIgnoredBit = 0x80;
constexpr uint8_t kSwitchedOff = 0xFF;

// Positions of day, month, year, hour, minute and second per layout.
constexpr std::array<size_t, 6> kLayoutA{0, 1, 2, 3, 4, 5};
constexpr std::array<size_t, 6> kLayoutB{35, 36, 37, 34, 33, 32};
// A time mark of the stream forms: second, minute, hour, day, month, year.
constexpr std::array<size_t, 6> kTimeMark{3, 4, 5, 2, 1, 0};

std::optional<int16_t> Bcd(std::string_view image, size_t position) {
    const uint8_t value = ImageByte(image, position) & ~kIgnoredBit;
    const int high = value >> 4;
    const int low = value & 0x0F;
    if (high > 9 || low > 9)
        return std::nullopt;
    return static_cast<int16_t>(high * 10 + low);
}

// Counters whose leading bytes are stored one higher than their value, so that
// a stored 0x00 reads as 0xFF.
int64_t StoredCount(std::string_view image, size_t first, int raisedBytes, int plainBytes) {
    int64_t count = 0;
    size_t position = first;
    for (int i = 0; i < raisedBytes; ++i)
        count = count << 8 | static_cast<uint8_t>(ImageByte(image, position++) - 1);
    for (int i = 0; i < plainBytes; ++i)
        count = count << 8 | ImageByte(image, position++);
    return count;
}

// The second of six BCD bytes at first + positions (day, month, year, hour,
// minute, second); nothing when a byte is not two decimal digits or the
// fields make no date.
std::optional<int64_t> BcdSeconds(std::string_view image, size_t first,
                                  const std::array<size_t, 6>& positions) {
    std::array<int16_t, 6> fields{};
    for (size_t i = 0; i < positions.size(); ++i) {
        const std::optional<int16_t> field = Bcd(image, first + positions[i]);
        if (!field)
            return std::nullopt;
        fields[i] = *field;
    }
    DateTimeRecord parts;
    parts.Day = fields[0];
    parts.Month = fields[1];
    parts.Year = static_cast<int16_t>(kYearBase + fields[2]);
    parts.Hour = fields[3];
    parts.Minute = fields[4];
    parts.Second = fields[5];
    const OleDate start = DateFromRecord(parts);
    if (parts.Year == BadDateYear)
        return std::nullopt;
    return SampleClock::SecondsOf(start);
}

} // namespace

StartLayout LayoutOf(std::string_view image) {
    return (ImageByte(image, FlagByte) & LayoutBFlag) ? StartLayout::B : StartLayout::A;
}

std::optional<int64_t> StartSeconds(std::string_view image, StartLayout layout) {
    return BcdSeconds(image, 0, layout == StartLayout::A ? kLayoutA : kLayoutB);
}

std::optional<int64_t> TimeMarkSeconds(std::string_view image, size_t position) {
    return BcdSeconds(image, position, kTimeMark);
}

bool IsSwitchedOff(std::string_view image) {
    for (size_t i = 0; i < 3; ++i)
        if (ImageByte(image, kDelayByte + i) != kSwitchedOff)
            return false;
    return true;
}

int64_t DelaySeconds(std::string_view image) {
    return StoredCount(image, kDelayByte, 2, 1);
}

int64_t IntervalSeconds(std::string_view image, IntervalForm form) {
    return form == IntervalForm::ThreeBytes ? StoredCount(image, kIntervalByte, 2, 1)
                                            : StoredCount(image, kIntervalByte, 1, 1);
}

QString LoggerName(std::string_view image) {
    const QString name = FromWindows1252(ImageBytes(image, kNameByte, kNameLength));
    qsizetype begin = 0;
    qsizetype end = name.size();
    while (begin < end && name[begin] == u' ')
        ++begin;
    while (end > begin && name[end - 1] == u' ')
        --end;
    return name.mid(begin, end - begin);
}

} // namespace MemoryImageHeader
