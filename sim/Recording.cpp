/*
 * Fills a logger's memory with the samples it would have taken by a given moment. Start decodes
 * the start block into the time of the first sample and the interval; CatchUp then works out how
 * many samples are due, encodes the new ones in the form of the logger's type and moves the marker
 * pair behind them. Positions in memory follow from the sample count alone, so calls between two
 * starts have to keep to one type, one flag byte and one memory.
 */
#include "Recording.h"

#include "MemoryLayout.h"
#include "TemperaturePattern.h"
#include "core/Rounding.h"

#include <algorithm>
#include <cmath>

namespace sim {
namespace {

constexpr std::size_t kTimeBytes = 6;
constexpr std::size_t kCountBytes = 3;
constexpr std::size_t kFlagsOffset = 13;
constexpr uint8_t kTwoByteSamples = 0x01;
constexpr std::size_t kMarkerBytes = 2;
constexpr int kCenturyBase = 2000;
constexpr double kSecondsPerHour = 3600.0;
constexpr double kHumidityRawOffset = 11.0;
constexpr int kFractionSteps = 256;

// 0x27 gives 27. Digits above 9 are not rejected here; Start finds them only if they lead to an
// invalid date or time.
int FromBcdByte(char byte) {
    const auto b = static_cast<uint8_t>(byte);
    return (b >> 4) * 10 + (b & 0x0F);
}

// The codes are compared exactly, so a type has to arrive as the same float value as the literal.
bool RecordsTemperature(float type) {
    return type == 4.0f || type == 4.1f || type == 4.2f;
}

bool Records(float type) {
    return type == 1.5f || RecordsTemperature(type) || type == 5.0f || type == 6.1f;
}

uint8_t Flags(std::string_view memory) {
    return memory.size() > kFlagsOffset ? static_cast<uint8_t>(memory[kFlagsOffset]) : 0;
}

std::size_t SampleWidth(float type, uint8_t flags) {
    if (type == 6.1f)
        return RestingSampleWidth(flags);
    if (RecordsTemperature(type) && (flags & kTwoByteSamples) != 0)
        return 2;
    return 1;
}

// Sample K's bytes, none of them the marker byte.
std::string Sample(float type, uint8_t flags, std::size_t k, uint32_t interval, const SensorInputs& inputs,
                   uint8_t marker) {
    // A code equal to the marker is stored one lower, because the marker within the data would
    // look like its end.
    const auto avoid = [marker](int code) { return static_cast<char>(code == marker ? code - 1 : code); };
    if (type == 5.0f)
        return {avoid(
            std::clamp(static_cast<int>(RoundHalfToEven(inputs.Humidity + kHumidityRawOffset)), 0, 255))};
    if (type == 6.1f)
        return RestingSample(inputs.Rest, k, flags, marker);
    const std::size_t width = SampleWidth(type, flags);
    const double celsius = RoomTemperature(static_cast<double>(k) * interval / kSecondsPerHour, k);
    if (type == 1.5f) { // half degrees below the marker, those below zero from one above it
        // With a marker of 200 the range is -55 to 199. The negative -55 becomes byte 201, so 200
        // itself cannot occur.
        const int halves = std::clamp(static_cast<int>(RoundHalfToEven(2 * celsius)), marker - (kFractionSteps - 1),
                                      marker - 1);
        return {static_cast<char>(halves < 0 ? halves + kFractionSteps : halves)};
    }
    // -3.5 degrees are -7 halves and become 249; 21.5 degrees become 43.
    if (width == 1) // half degrees, a negative one as its byte's complement
        return {avoid((static_cast<int>(RoundHalfToEven(2 * celsius)) + kFractionSteps) % kFractionSteps)};
    // Rounding down keeps the fraction positive below zero too: -3.25 is -4 plus 0.75, stored as
    // 252 and 192.
    const double whole = std::floor(celsius);
    return {avoid((static_cast<int>(whole) + kFractionSteps) % kFractionSteps),
            avoid(static_cast<int>((celsius - whole) * kFractionSteps))};
}

} // namespace

QDateTime FromBcd(std::string_view Bytes) {
    if (Bytes.size() < kTimeBytes)
        return {};
    return QDateTime(
        QDate(kCenturyBase + FromBcdByte(Bytes[2]), FromBcdByte(Bytes[1]), FromBcdByte(Bytes[0])),
        QTime(FromBcdByte(Bytes[3]), FromBcdByte(Bytes[4]), FromBcdByte(Bytes[5])));
}

// Needs at least three bytes. 0x01 0x02 0x2C gives 0, 1 and 0x2C, which is 300 seconds; a leading
// 0 wraps to 255.
uint32_t StoredCountValue(std::string_view Bytes) {
    return static_cast<uint32_t>(((static_cast<uint8_t>(Bytes[0]) - 1) & 0xFF) << 16 |
                                 ((static_cast<uint8_t>(Bytes[1]) - 1) & 0xFF) << 8 |
                                 static_cast<uint8_t>(Bytes[2]));
}

// A new start ends the running recording even when its block is too short or its time invalid. An
// interval of zero also leaves the recording inactive, since CatchUp divides by it.
void Recording::Start(std::string_view StartBlock) {
    active_ = false;
    recorded_ = 0;
    if (StartBlock.size() < kTimeBytes + 2 * kCountBytes)
        return;
    const QDateTime startTime = FromBcd(StartBlock.substr(0, kTimeBytes));
    interval_ = StoredCountValue(StartBlock.substr(kTimeBytes + kCountBytes, kCountBytes));
    first_ = startTime.addSecs(StoredCountValue(StartBlock.substr(kTimeBytes, kCountBytes)));
    active_ = startTime.isValid() && interval_ > 0;
}

std::optional<std::size_t> Recording::CatchUp(const QDateTime& Now, float TypeCode, std::string& Memory,
                                              uint8_t Marker, const SensorInputs& Inputs) {
    if (!active_ || !Records(TypeCode) || Now < first_)
        return std::nullopt;
    const std::size_t data = DataStart(TypeCode) - 1;
    const uint8_t flags = Flags(Memory);
    const std::size_t width = SampleWidth(TypeCode, flags);
    if (Memory.size() < data + kMarkerBytes)
        return std::nullopt;
    const std::size_t room = (Memory.size() - data - kMarkerBytes) / width;
    // The first sample is due at the first time itself, hence the one added: 150 seconds later at
    // an interval of 60, three are due. A late call writes all the missing ones at once, with the
    // inputs of that call.
    const auto due = static_cast<std::size_t>(first_.secsTo(Now) / interval_) + 1;
    const std::size_t until = std::min(due, room);
    if (until <= recorded_)
        return std::nullopt;
    for (; recorded_ < until; ++recorded_)
        Memory.replace(data + recorded_ * width, width,
                       Sample(TypeCode, flags, recorded_, interval_, Inputs, Marker));
    const std::size_t end = data + recorded_ * width;
    // The next sample overwrites this pair, which is why the room was reckoned without its two
    // bytes.
    Memory.replace(end, kMarkerBytes, kMarkerBytes, static_cast<char>(Marker));
    if (recorded_ == room)
        active_ = false; // the memory is full
    return end;
}

} // namespace sim
