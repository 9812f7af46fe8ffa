#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace data_tests {

// A date and time as a logger's memory keeps it, the year in two digits.
struct LoggerTime {
    int Day = 15, Month = 3, Year = 24, Hour = 10, Minute = 30, Second = 0;
};

// Builds memory images by the layout loggers write: the header up to DataStart,
// then the sample bytes. A new image starts at 15.03.2024 10:30:00 (layout A),
// no delay, 60 s interval in three bytes (or two).
class ImageBuilder {
public:
    explicit ImageBuilder(int32_t dataStart, bool twoByteInterval = false);

    ImageBuilder& Byte(size_t position, int value);
    ImageBuilder& StartA(const LoggerTime& time);
    ImageBuilder& StartB(const LoggerTime& time);
    ImageBuilder& Delay(uint32_t seconds);
    ImageBuilder& Interval(uint32_t seconds);   // bytes 9-11
    ImageBuilder& Interval16(uint16_t seconds); // bytes 9-10 (type 3.0)
    ImageBuilder& SwitchedOff();
    ImageBuilder& Flags(int value);
    ImageBuilder& Name(const std::string& windows1252);
    ImageBuilder& Samples(const std::string& bytes);
    ImageBuilder& Samples(std::initializer_list<int> bytes);
    // Bytes from a position on.
    ImageBuilder& Bytes(size_t first, const std::vector<int>& values);

    const std::string& Image() const { return image_; }

private:
    // A counter whose leading bytes are stored one higher than their value.
    void StoredCount(size_t first, uint32_t value, int bytes);

    std::string image_;
};

// Bytes of the given values.
std::string Bytes(std::initializer_list<int> values);

uint8_t Bcd(int value);

} // namespace data_tests
