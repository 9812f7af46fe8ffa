/*
 * Builds memory images for simulated thermocouple, humidity and acceleration loggers by computing
 * a curve with some noise and encoding it as the raw bytes of the type. A builder first calls
 * StartImage, which erases the memory, writes the header and returns how many samples fit. It then
 * places the settings blocks its type has, encodes sample after sample and hands the bytes to
 * PutSamples, which closes them with the end marker. Values are decoded back from the stored
 * numbers, so they include rounding and any shift made to avoid the marker. SensorLogger picks the
 * builder by type code and PatternSetup wraps its memory in a logger setup.
 */
#include "SensorPatterns.h"

#include "MemoryLayout.h"
#include "PatternMath.h"
#include "SettingsAreas.h"
#include "core/Rounding.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sim {
namespace {

constexpr std::size_t kDelayOffset = 6;
constexpr std::size_t kIntervalOffset = 9;
constexpr std::size_t kFlagsOffset = 13;
constexpr std::size_t kLayoutBOffset = 32;
constexpr uint8_t kLayoutB = 0x08;
constexpr uint8_t kFirstOff = 0x02;
constexpr uint8_t kSecondOff = 0x04;
// Layout B loggers keep the delay of their last start in bytes 6-8; it is not counted.
constexpr uint32_t kUncountedDelay = 600;
constexpr std::size_t kMarkerBytes = 2;

bool Records(Channels recorded, Channels channel) {
    return recorded == Channels::Both || recorded == channel;
}

// Kiln firing in °C at a time since the start.
double KilnTemperature(double hours, std::size_t k) {
    // The first ramp climbs 580 °C in three hours, the second 400 °C in four and a half. Cooling
    // shrinks the excess over room temperature by the factor e every five hours, so 14 hours after
    // the start the kiln is near 20 + 980 / e = 380 °C.
    constexpr double kRoom = 20.0;
    double t = kRoom;
    if (hours < 0.5)
        t = kRoom;
    else if (hours < 3.5)
        t = kRoom + (600.0 - kRoom) * (hours - 0.5) / 3.0;
    else if (hours < 8.0)
        t = 600.0 + 400.0 * (hours - 3.5) / 4.5;
    else if (hours < 9.0)
        t = 1000.0 + 2.0 * Wave(hours, 0.5);
    else
        t = kRoom + (1000.0 - kRoom) * std::exp(-(hours - 9.0) / 5.0);
    return t + 0.4 * Noise(k, 1);
}

// The humidity of the type 5.1 sensor's reading x (the inverted byte).
double GreenhouseHumidity(int x) {
    return (-12.84 + 0.68 * x) + (-0.0007981 * x * x);
}

double GreenhouseTemperature(int x) {
    return (100.0 / 255.0) * x - 20.0;
}

// The reading whose humidity lies nearest to the wanted one.
int HumidityReading(double humidity) {
    // Tries all 256 readings instead of solving the quadratic; on a tie the lower reading stays.
    // For 72 % it settles on 152, which gives 72.08 %.
    int best = 0;
    for (int x = 1; x < 256; ++x)
        if (std::fabs(GreenhouseHumidity(x) - humidity) < std::fabs(GreenhouseHumidity(best) - humidity))
            best = x;
    return best;
}

// An inverted byte that is not the marker: the reading next to it when it would be.
int InvertedByteBeside(int& x, uint8_t marker) {
    // The reading is changed through the reference, so that the caller computes its value from the
    // byte really stored. At 255 there is no next reading, hence the step down.
    if (255 - x == marker)
        x += x < 255 ? 1 : -1;
    return 255 - x;
}

// Vibration in g of one axis while the machine runs in its shifts, near rest between them.
double MachineG(const MachinePattern& p, std::size_t k, double amplitude, uint32_t salt) {
    const double hour = HourOfDay(p.Start, k, p.IntervalSeconds);
    // The machine runs from 6:00 to 22:00 with a half-hour break at noon; the clock hour comes
    // from the start time, not from the time elapsed.
    const bool running = hour >= 6.0 && hour < 22.0 && !(hour >= 12.0 && hour < 12.5);
    if (!running)
        return 0.05 * Noise(k, salt);
    const double minutes = HoursSinceStart(k, p.IntervalSeconds) * 60.0;
    return amplitude * Wave(minutes, 7.0) + 0.6 * amplitude * Noise(k, salt) + 0.3 * Wave(hour, 24.0);
}

// The pulse ratio (count plus offset, over period) is 0.5 at 0 g and changes by 0.04 per g. With a
// period of 4000, 1 g is 0.54 * 4000 = 2160 counts before the offset is taken off.
constexpr double kZeroRatio = 0.5;
constexpr double kRatioPerG = 0.04;
constexpr int kPeriod = 4000;
constexpr int kLevel = 2000;

} // namespace

std::size_t StartImage(PatternImage& image, std::size_t memoryBytes, float type, std::size_t width,
                       std::size_t wanted, const QDateTime& start, uint32_t interval, const std::string& name,
                       uint8_t flags) {
    // Wipes the whole memory, so settings blocks and samples can only be placed after this call.
    image.Memory.assign(memoryBytes, '\xFF');
    const std::size_t first = DataStart(type) - 1;
    const std::size_t marker = kMarkerBytes;
    // Besides refusing a memory too small for one sample, this keeps the unsigned subtraction in
    // the return below from wrapping around.
    if (memoryBytes < first + width + marker)
        return 0;
    PutStartAndName(image.Memory, start, name);
    Put(image.Memory, kIntervalOffset, StoredCount(interval));
    if (flags & kLayoutB) {
        const std::string a = BcdDateTime(start); // day, month, year, hour, minute, second
        // Layout B wants second, minute, hour, day, month, year, so both halves of the BCD time
        // are rearranged.
        Put(image.Memory, kLayoutBOffset, {a[5], a[4], a[3], a[0], a[1], a[2]});
        Put(image.Memory, kDelayOffset, StoredCount(kUncountedDelay));
    }
    image.Memory[kFlagsOffset] = static_cast<char>(flags);
    // The division drops a partial sample at the end, and the marker's two bytes are set aside
    // beforehand.
    return std::min(wanted, (memoryBytes - first - marker) / width);
}

// Expects no more samples than StartImage allowed for the same type and width; only then do the
// samples and both marker bytes stay within the memory.
void PutSamples(PatternImage& image, float type, const std::string& samples, uint8_t marker) {
    const std::size_t first = DataStart(type) - 1;
    Put(image.Memory, first, samples);
    Put(image.Memory, first + samples.size(), std::string(kMarkerBytes, static_cast<char>(marker)));
}

// The bits tell what is off, so recording only one channel sets the bit of the other.
uint8_t ChannelOffFlags(Channels Recorded) {
    switch (Recorded) {
    case Channels::FirstOnly:
        return kSecondOff;
    case Channels::SecondOnly:
        return kFirstOff;
    case Channels::Both:
        break;
    }
    return 0;
}

PatternImage BuildKilnImage(const KilnPattern& Pattern, std::size_t MemoryBytes, uint8_t EndMarkerByte) {
    constexpr float kType = 4.3f;
    // The largest word is 32640, which still fits a signed 16-bit number.
    constexpr int kHighestWord = 1020 * 32;
    PatternImage image;
    const std::size_t count = StartImage(image, MemoryBytes, kType, 2, Pattern.Samples, Pattern.Start,
                                         Pattern.IntervalSeconds, Pattern.Name, kLayoutB);
    if (count == 0)
        return image;
    const double reference = Pattern.ReferenceTenths / 10.0;
    const auto thresholdWord = [&](double value) {
        // Thresholds are rounded down to quarter degrees, which are 8 steps of 1/32 °C. With the
        // reference at 1.5 °C, 1000 °C becomes 998.5 / 0.25 = 3994, times 8 = 31952. A threshold
        // at or below the reference is stored as 0.
        return value > reference ? static_cast<int>(std::floor((value - reference) / 0.25)) * 8 : 0;
    };
    Put(image.Memory, 0x28,
        Big16(thresholdWord(Pattern.UpperThreshold)) + Big16(thresholdWord(Pattern.LowerThreshold)) +
            Big16(Pattern.ReferenceTenths) + "\xF1\x1F");
    std::string samples;
    for (std::size_t k = 0; k < count; ++k) {
        const double degrees = KilnTemperature(HoursSinceStart(k, Pattern.IntervalSeconds), k);
        // Words count upwards from the reference, so a temperature below it is stored as 0.
        int word =
            std::clamp(static_cast<int>(RoundHalfToEven((degrees - reference) * 32.0)), 0, kHighestWord);
        // No two bytes in a row, within a sample or across two, may read as the marker.
        const auto makesMarker = [&](int w) {
            // Only a pair of marker bytes matters here, so a single one may stay in the data. The
            // last byte of the previous sample has to be looked at too, because it and this word's
            // high byte lie side by side.
            const bool acrossSamples = !samples.empty() &&
                                       static_cast<uint8_t>(samples.back()) == EndMarkerByte &&
                                       (w >> 8) == EndMarkerByte;
            return acrossSamples || ((w >> 8) == EndMarkerByte && (w & 0xFF) == EndMarkerByte);
        };
        // When the pair spans two samples, only a new high byte breaks it, so this can take up to
        // 256 steps (8 °C).
        while (makesMarker(word))
            ++word;
        samples += Big16(word);
        image.Values.push_back(word / 32.0 + reference);
    }
    PutSamples(image, kType, samples, EndMarkerByte);
    return image;
}

PatternImage BuildCellarImage(const CellarPattern& Pattern, std::size_t MemoryBytes, uint8_t EndMarkerByte) {
    constexpr float kType = 5.0f;
    // 20 % at raw 60 and 90 % at raw 200: two raw counts per percent, raw 20 at 0 %, raw = byte - 11.
    constexpr int kByteAtZero = 31;
    PatternImage image;
    const std::size_t count = StartImage(image, MemoryBytes, kType, 1, Pattern.Samples, Pattern.Start,
                                         Pattern.IntervalSeconds, Pattern.Name, 0);
    if (count == 0)
        return image;
    // The X bytes hold twice the percentage: 40 and 180 stand for 20 % and 90 %, next to their raw
    // values 60 and 200.
    PlaceAreas(image.Memory, {Calibration50(40, 60, 180, 200, 0xFF)});
    std::string samples;
    for (std::size_t k = 0; k < count; ++k) {
        const double hours = HoursSinceStart(k, Pattern.IntervalSeconds);
        const double humidity =
            85.0 + 4.0 * Wave(hours, 120.0) + 1.5 * Wave(hours, 24.0, 3.0) + 0.5 * Noise(k, 2);
        // 85 % gives 170 + 31 = byte 201, and (201 - 31) / 2 gives the 85.0 back.
        int byte = static_cast<int>(RoundHalfToEven(2.0 * humidity)) + kByteAtZero;
        // One step down costs half a percent and keeps the marker out of the samples altogether;
        // the value below is taken from the changed byte.
        if (byte == EndMarkerByte)
            --byte;
        samples += static_cast<char>(byte);
        image.Values.push_back((byte - kByteAtZero) / 2.0);
    }
    PutSamples(image, kType, samples, EndMarkerByte);
    return image;
}

PatternImage BuildGreenhouseImage(const GreenhousePattern& Pattern, std::size_t MemoryBytes,
                                  uint8_t EndMarkerByte) {
    constexpr float kType = 5.1f;
    const bool humidity = Records(Pattern.Recorded, Channels::FirstOnly);
    const bool temperature = Records(Pattern.Recorded, Channels::SecondOnly);
    // The width must match the bytes appended per sample in the loop, since StartImage works out
    // the sample count from it.
    const std::size_t width = (humidity ? 1 : 0) + (temperature ? 1 : 0);
    PatternImage image;
    const std::size_t count =
        StartImage(image, MemoryBytes, kType, width, Pattern.Samples, Pattern.Start, Pattern.IntervalSeconds,
                   Pattern.Name, ChannelOffFlags(Pattern.Recorded));
    if (count == 0)
        return image;
    std::string samples;
    for (std::size_t k = 0; k < count; ++k) {
        const double sun = Wave(HourOfDay(Pattern.Start, k, Pattern.IntervalSeconds), 24.0, 9.0);
        if (humidity) {
            int x = HumidityReading(72.0 - 16.0 * sun + 3.0 * Noise(k, 3));
            samples += static_cast<char>(InvertedByteBeside(x, EndMarkerByte));
            image.Values.push_back(GreenhouseHumidity(x));
        }
        if (temperature) {
            // Inverse of GreenhouseTemperature: 23 °C gives 43 * 2.55 = 109.65, rounded to reading
            // 110, which decodes to 23.14 °C and is stored as byte 145.
            int x = static_cast<int>(RoundHalfToEven((23.0 + 9.0 * sun + 0.8 * Noise(k, 4) + 20.0) * 2.55));
            samples += static_cast<char>(InvertedByteBeside(x, EndMarkerByte));
            image.Values.push_back(GreenhouseTemperature(x));
        }
    }
    PutSamples(image, kType, samples, EndMarkerByte);
    return image;
}

PatternImage BuildMachineImage(const MachinePattern& Pattern, std::size_t MemoryBytes,
                               uint8_t EndMarkerByte) {
    constexpr float kType = 6.1f;
    constexpr std::size_t kCalibrationMarkByte = 12;
    const bool x = Records(Pattern.Recorded, Channels::FirstOnly);
    const bool y = Records(Pattern.Recorded, Channels::SecondOnly);
    // The period is stored even with a single axis, because a count means nothing without it: two
    // or three 16-bit numbers per sample.
    const std::size_t width = x && y ? 6 : 4;
    PatternImage image;
    const std::size_t count =
        StartImage(image, MemoryBytes, kType, width, Pattern.Samples, Pattern.Start, Pattern.IntervalSeconds,
                   Pattern.Name, static_cast<uint8_t>(kLayoutB | ChannelOffFlags(Pattern.Recorded)));
    if (count == 0)
        return image;
    image.Memory[kCalibrationMarkByte] = 0x14;
    // The levels are half the reference period, the same ratio of 0.5 that the samples use for 0
    // g.
    PlaceAreas(image.Memory, Calibration61(Pattern.XOffset, Pattern.YOffset, kLevel, kLevel, kPeriod));
    std::string samples;
    for (std::size_t k = 0; k < count; ++k) {
        // The period varies a little from sample to sample, and both axes of a sample are scaled
        // by the same one.
        const int period =
            CountBeside(kPeriod + static_cast<int>(RoundHalfToEven(3.0 * Noise(k, 5))), EndMarkerByte);
        // The count of an axis for g, and the g that count gives back.
        const auto axis = [&](double g, int offset) {
            // The offset is taken off here and added again when decoding: 1 g at period 4000 and
            // offset -12 gives 2160 + 12 = 2172, and (2172 - 12) / 4000 = 0.54 is 1 g again.
            const int wanted =
                static_cast<int>(RoundHalfToEven((g * kRatioPerG + kZeroRatio) * period)) - offset;
            const int c = CountBeside(wanted, EndMarkerByte);
            return std::pair{c, ((c + offset) / static_cast<double>(period) - kZeroRatio) / kRatioPerG};
        };
        const auto [xCount, xG] = axis(MachineG(Pattern, k, 2.5, 6), Pattern.XOffset);
        const auto [yCount, yG] = axis(MachineG(Pattern, k, 1.2, 7), Pattern.YOffset);
        // The period follows the X count but precedes the Y count, so its place in the sample
        // depends on the channels recorded.
        if (x && y)
            samples += Big16(xCount) + Big16(period) + Big16(yCount);
        else if (x)
            samples += Big16(xCount) + Big16(period);
        else
            samples += Big16(period) + Big16(yCount);
        if (x)
            image.Values.push_back(xG);
        if (y)
            image.Values.push_back(yG);
    }
    PutSamples(image, kType, samples, EndMarkerByte);
    return image;
}

std::optional<SimLoggerSetup> SensorLogger(std::string LoggerID, float TypeCode, uint8_t MemorySizeKb) {
    // The codes are compared exactly, so the caller has to pass the same float constants. LoggerID
    // is moved only in a branch that returns.
    if (TypeCode == 4.3f)
        return PatternSetup(std::move(LoggerID), TypeCode, MemorySizeKb, KilnPattern{}, BuildKilnImage);
    if (TypeCode == 5.0f)
        return PatternSetup(std::move(LoggerID), TypeCode, MemorySizeKb, CellarPattern{}, BuildCellarImage);
    if (TypeCode == 5.1f)
        return PatternSetup(std::move(LoggerID), TypeCode, MemorySizeKb, GreenhousePattern{},
                            BuildGreenhouseImage);
    if (TypeCode == 6.1f)
        return PatternSetup(std::move(LoggerID), TypeCode, MemorySizeKb, MachinePattern{}, BuildMachineImage);
    return std::nullopt;
}

} // namespace sim
