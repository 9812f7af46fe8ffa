/*
 * Assembles a logger's memory image byte by byte. The constructor lays down a header with valid
 * defaults, the setters overwrite fixed positions in it, and Samples appends behind it. Order
 * matters where setters share bytes, as Delay and SwitchedOff do.
 */
#include "ImageBuilder.h"

#include <algorithm>

namespace data_tests {

namespace {
constexpr size_t kHeaderBytes = 38; // up to the layout-B date
constexpr size_t kNameByte = 16;
constexpr size_t kNameLength = 15;
} // namespace

// Takes 0 to 99: 59 becomes 0x59. From 100 on the upper half would no longer be a decimal digit.
uint8_t Bcd(int value) {
    return static_cast<uint8_t>((value / 10) << 4 | value % 10);
}

std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

// dataStart counts from 1, so 49 gives 48 header bytes and the first sample at index 48. The
// fields are written into at least 38 bytes and the header is cut afterwards, so the defaults also
// fit a small dataStart.
ImageBuilder::ImageBuilder(int32_t dataStart, bool twoByteInterval)
    : image_(std::max<size_t>(dataStart - 1, kHeaderBytes), '\0') {
    StartA({});
    Delay(0);
    if (twoByteInterval)
        Interval16(60);
    else
        Interval(60);
    Name("");
    image_.resize(static_cast<size_t>(dataStart - 1));
}

// at() throws past the image's end, so StartB fails on an image shorter than 38 bytes.
ImageBuilder& ImageBuilder::Byte(size_t position, int value) {
    image_.at(position) = static_cast<char>(value);
    return *this;
}

ImageBuilder& ImageBuilder::Bytes(size_t first, const std::vector<int>& values) {
    for (int value : values)
        Byte(first++, value);
    return *this;
}

ImageBuilder& ImageBuilder::StartA(const LoggerTime& t) {
    const int fields[] = {t.Day, t.Month, t.Year, t.Hour, t.Minute, t.Second};
    for (size_t i = 0; i < 6; ++i)
        Byte(i, Bcd(fields[i]));
    return *this;
}

ImageBuilder& ImageBuilder::StartB(const LoggerTime& t) {
    const int fields[] = {t.Second, t.Minute, t.Hour, t.Day, t.Month, t.Year};
    for (size_t i = 0; i < 6; ++i)
        Byte(32 + i, Bcd(fields[i]));
    return *this;
}

// High byte first: 3600 is 0x0E10 and is stored in three bytes as 01 0F 10. A leading byte of 0xFF
// wraps to 0x00.
void ImageBuilder::StoredCount(size_t first, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        const int shift = 8 * (bytes - 1 - i);
        const int raised = i < bytes - 1 ? 1 : 0;
        Byte(first + static_cast<size_t>(i), static_cast<uint8_t>((value >> shift) + raised));
    }
}

ImageBuilder& ImageBuilder::Delay(uint32_t seconds) {
    StoredCount(6, seconds, 3);
    return *this;
}

ImageBuilder& ImageBuilder::Interval(uint32_t seconds) {
    StoredCount(9, seconds, 3);
    return *this;
}

ImageBuilder& ImageBuilder::Interval16(uint16_t seconds) {
    StoredCount(9, seconds, 2);
    return *this;
}

// Overwrites the delay bytes, so a later Delay call would undo the mark.
ImageBuilder& ImageBuilder::SwitchedOff() {
    for (size_t i = 6; i <= 8; ++i)
        Byte(i, 0xFF);
    return *this;
}

ImageBuilder& ImageBuilder::Flags(int value) {
    return Byte(13, value);
}

ImageBuilder& ImageBuilder::Name(const std::string& windows1252) {
    // Padding and cutting to 15 characters keeps the bytes behind the name in place.
    const std::string padded = (windows1252 + std::string(kNameLength, ' ')).substr(0, kNameLength);
    image_.replace(kNameByte, kNameLength, padded);
    return *this;
}

ImageBuilder& ImageBuilder::Samples(const std::string& bytes) {
    image_ += bytes;
    return *this;
}

ImageBuilder& ImageBuilder::Samples(std::initializer_list<int> bytes) {
    return Samples(data_tests::Bytes(bytes));
}

} // namespace data_tests
