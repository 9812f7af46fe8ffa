#include "OneBytePatterns.h"

#include "MemoryLayout.h"
#include "core/Rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sim {
namespace {

constexpr std::size_t kIntervalOffset = 9;
constexpr std::size_t kMeasuringOffset = 11;
constexpr std::size_t kFlagsOffset = 13;
constexpr uint8_t kLayoutA = 0x00;
constexpr int kCodes = 256;
constexpr int kHighestCount = 254;
constexpr std::size_t kMarkerBytes = 2;

double HoursOfDay(const QDateTime& start, std::size_t k, uint32_t interval) {
    const double startHour = start.time().msecsSinceStartOfDay() / 3'600'000.0;
    return std::fmod(startHour + static_cast<double>(k) * interval / 3600.0, 24.0);
}

double HoursSinceStart(std::size_t k, uint32_t interval) {
    return static_cast<double>(k) * interval / 3600.0;
}

// Reproducible noise of sample k.
uint32_t Hash(std::size_t k) {
    return static_cast<uint32_t>(k) * 2654435761u;
}

double ShedTemperature(const TemperaturePattern& pattern, std::size_t k) {
    const double daily = 5.0 * std::sin(2 * std::numbers::pi *
                                        (HoursOfDay(pattern.Start, k, pattern.IntervalSeconds) - 9.0) / 24.0);
    const double weather =
        3.0 * std::sin(2 * std::numbers::pi * HoursSinceStart(k, pattern.IntervalSeconds) / 96.0);
    const double flicker = static_cast<double>((Hash(k) >> 16) % 3) * 0.5 - 0.5;
    return 3.0 + daily + weather + flicker;
}

bool Within(double hour, double from, double to) {
    return hour >= from && hour < to;
}

int VibrationCount(const VibrationPattern& pattern, std::size_t k) {
    const double hour = HoursOfDay(pattern.Start, k, pattern.IntervalSeconds);
    const uint32_t hash = Hash(k);
    if (Within(hour, 5.5, 6.0) || Within(hour, 17.5, 18.0)) // loading and unloading
        return 60 + static_cast<int>((hash >> 12) % 120);
    if (Within(hour, 6.0, 11.5) || Within(hour, 12.25, 17.5)) { // on the road
        if ((hash >> 20) % 97 == 0)
            return 150 + static_cast<int>((hash >> 8) % 90);
        const double speed =
            12.0 * std::sin(2 * std::numbers::pi * HoursSinceStart(k, pattern.IntervalSeconds) * 60.0 / 37.0);
        return static_cast<int>(RoundHalfToEven(35.0 + speed)) + static_cast<int>((hash >> 16) % 21) - 10;
    }
    return (hash >> 16) % 29 == 0 ? 1 + static_cast<int>((hash >> 8) % 3) : 0; // parked
}

void Put(std::string& memory, std::size_t offset, const std::string& bytes) {
    memory.replace(offset, bytes.size(), bytes);
}

// The image with its start time, no delay and its name, or an erased memory
// when not even one sample and the marker fit: then nothing is recorded.
bool StartImage(PatternImage& image, const QDateTime& start, const std::string& name, float typeCode,
                std::size_t memoryBytes) {
    image.Memory.assign(memoryBytes, '\xFF');
    if (memoryBytes < DataStart(typeCode) + kMarkerBytes)
        return false;
    PutStartAndName(image.Memory, start, name);
    return true;
}

// One byte per sample from DataStart on, then the marker twice, as the loggers write it.
template <class Sample>
void PutSamples(PatternImage& image, float typeCode, std::size_t wanted, uint8_t marker, Sample sample) {
    const std::size_t first = DataStart(typeCode) - 1;
    const std::size_t count = std::min(wanted, image.Memory.size() - first - kMarkerBytes);
    for (std::size_t k = 0; k < count; ++k) {
        const auto [code, value] = sample(k);
        image.Memory[first + k] = static_cast<char>(code);
        image.Values.push_back(value);
    }
    image.Memory.replace(first + count, kMarkerBytes, kMarkerBytes, static_cast<char>(marker));
}

struct Coded {
    uint8_t code;
    double value;
};

} // namespace

PatternImage BuildHalfDegreeImage(const TemperaturePattern& Pattern, std::size_t MemoryBytes,
                                  uint8_t EndMarkerByte) {
    constexpr float kType = 1.5f;
    PatternImage image;
    if (!StartImage(image, Pattern.Start, Pattern.Name, kType, MemoryBytes))
        return image;
    Put(image.Memory, kIntervalOffset, StoredCount(Pattern.IntervalSeconds));
    // Half degrees h from the marker minus 255 to the marker minus 1 have a
    // byte of their own: h itself when not negative, else h + 256.
    const int lowest = EndMarkerByte - (kCodes - 1);
    const int highest = EndMarkerByte - 1;
    PutSamples(image, kType, Pattern.Samples, EndMarkerByte, [&](std::size_t k) {
        const int halves =
            std::clamp(static_cast<int>(RoundHalfToEven(2.0 * ShedTemperature(Pattern, k))), lowest, highest);
        return Coded{static_cast<uint8_t>(halves < 0 ? halves + kCodes : halves), halves / 2.0};
    });
    return image;
}

PatternImage BuildVibrationImage(const VibrationPattern& Pattern, std::size_t MemoryBytes,
                                 uint8_t EndMarkerByte) {
    constexpr float kType = 3.0f;
    PatternImage image;
    if (!StartImage(image, Pattern.Start, Pattern.Name, kType, MemoryBytes))
        return image;
    // Two interval bytes, the first stored one higher; the third is the measuring duration's.
    Put(image.Memory, kIntervalOffset, StoredCount(Pattern.IntervalSeconds & 0xFFFF).substr(1));
    image.Memory[kMeasuringOffset] = static_cast<char>(Pattern.MeasuringSeconds);
    image.Memory[kFlagsOffset] = static_cast<char>(kLayoutA);
    PutSamples(image, kType, Pattern.Samples, EndMarkerByte, [&](std::size_t k) {
        int count = std::clamp(VibrationCount(Pattern, k), 0, kHighestCount);
        if (count + 1 == EndMarkerByte) {
            if (count == 0) // a stored 0 reads as no vibration too
                return Coded{0, 0.0};
            --count;
        }
        return Coded{static_cast<uint8_t>(count + 1), static_cast<double>(count)};
    });
    return image;
}

} // namespace sim
