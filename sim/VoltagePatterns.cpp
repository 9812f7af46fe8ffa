/*
 * Computes the memories of battery, tank, drive and meter loggers and picks one by type code. A
 * builder asks StartImage how many samples fit and stops at zero, places the calibration areas,
 * turns a formula of the sample index into raw readings, and hands their bytes to PutSamples. Raw
 * readings are moved off the marker before the matching value is worked out, so Values follow the
 * stored bytes instead of the ideal curve. The tank and the drive share ScaledImage and differ in
 * their curve and scaling.
 */
#include "VoltagePatterns.h"

#include "CountingLoggers.h"
#include "PatternMath.h"
#include "comm/clsCRC.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace sim {
namespace {

constexpr int kHighestRaw = 0x0FFF; // a 12-bit converter

// A raw reading whose bytes are not the marker, nearest the wanted one.
int StorableRaw(int raw, uint8_t marker) {
    raw = std::clamp(raw, 0, kHighestRaw);
    // With marker FF, 0x01FF moves up to 0x0200, while 0x0FFF, the top of the range, moves down to
    // 0x0FFE.
    while ((raw >> 8) == marker || (raw & 0xFF) == marker)
        raw = raw < kHighestRaw ? raw + 1 : raw - 1;
    return raw;
}

// Two-byte readings under the scaling block and the supply area.
PatternImage ScaledImage(float type, std::size_t memoryBytes, uint8_t marker, const QDateTime& start,
                         uint32_t interval, std::size_t wanted, const std::string& name,
                         const Scaling8x& scaling, const std::function<double(std::size_t k)>& value) {
    PatternImage image;
    const std::size_t count = StartImage(image, memoryBytes, type, 2, wanted, start, interval, name, 0);
    if (count == 0)
        return image;
    PlaceAreas(image.Memory, {SensorSupply8x(1, 0), ScalingArea(scaling)});
    std::string samples;
    for (std::size_t k = 0; k < count; ++k) {
        const int raw = StorableRaw(RawForValue(scaling, value(k)), marker);
        samples += Big16(raw);
        image.Values.push_back(ScaledValue(scaling, raw));
    }
    PutSamples(image, type, samples, marker);
    return image;
}

double TankLevel(const TankPattern& p, std::size_t k) {
    const double hours = HoursSinceStart(k, p.IntervalSeconds);
    // Filled each morning, drawn off through the day.
    const double hour = HourOfDay(p.Start, k, p.IntervalSeconds);
    // The share still in the tank: 0.8 until six, then 1.0 falling evenly to 0 at midnight. Apart
    // from the ripple the level is 216 before six, 260 at six and 150 at 15:00.
    const double drawn = hour < 6.0 ? 0.8 : std::max(0.0, 1.0 - (hour - 6.0) / 18.0);
    return 40.0 + 220.0 * drawn + 3.0 * Wave(hours, 0.5) + 0.5 * Noise(k, 21);
}

double DriveLoad(const DrivePattern& p, std::size_t k) {
    if (!DriveRuns(p, k))
        return 20.0 + 0.05 * Noise(k, 22);
    return 55.0 + 30.0 * Wave(static_cast<double>(k), 7.0) + 8.0 * Noise(k, 23);
}

} // namespace

bool DriveRuns(const DrivePattern& Pattern, std::size_t K) {
    // Integer division numbers the phases and the odd ones run: with 40 samples a phase, 0 to 39
    // rest and 40 to 79 run. Phase must not be 0, as it divides.
    return K / Pattern.Phase % 2 == 1;
}

PatternImage BuildBatteryImage(const BatteryPattern& Pattern, std::size_t MemoryBytes,
                               uint8_t EndMarkerByte) {
    constexpr float kType = 8.0f;
    constexpr double kSteps = 254.0;
    PatternImage image;
    const std::size_t count = StartImage(image, MemoryBytes, kType, 1, Pattern.Samples, Pattern.Start,
                                         Pattern.IntervalSeconds, Pattern.Name, 0);
    if (count == 0)
        return image;
    PlaceAreas(image.Memory, {Reference80(Pattern.ReferenceTenThousandths)});
    const double reference = Pattern.ReferenceTenThousandths / 10000.0;
    std::string samples;
    for (std::size_t k = 0; k < count; ++k) {
        const double days = HoursSinceStart(k, Pattern.IntervalSeconds) / 24.0;
        const double dip = HourOfDay(Pattern.Start, k, Pattern.IntervalSeconds) > 18.0 ? 0.08 : 0.0;
        // 2016 samples at 900 seconds span 21 days, so the cell falls from 2.1 V to about 1.85 V
        // before dip and noise.
        const double volts = 2.1 - 0.012 * days - dip + 0.004 * Noise(k, 20);
        // Byte 1 stands for 0 V, and 254 steps make up the reference. 2.1 V under 2.5 V gives 213
        // steps, byte 214, and 2.096 V on the way back.
        int byte = std::clamp(static_cast<int>(std::lround(volts / reference * kSteps)) + 1, 1, 254);
        if (byte == EndMarkerByte)
            --byte;
        samples += static_cast<char>(byte);
        image.Values.push_back(std::clamp(reference / kSteps * (byte - 1), 0.0, 2.5));
    }
    PutSamples(image, kType, samples, EndMarkerByte);
    return image;
}

PatternImage BuildTankImage(const TankPattern& Pattern, std::size_t MemoryBytes, uint8_t EndMarkerByte) {
    return ScaledImage(8.1f, MemoryBytes, EndMarkerByte, Pattern.Start, Pattern.IntervalSeconds,
                       Pattern.Samples, Pattern.Name, Pattern.Scaling,
                       [&](std::size_t k) { return TankLevel(Pattern, k); });
}

PatternImage BuildDriveImage(const DrivePattern& Pattern, std::size_t MemoryBytes, uint8_t EndMarkerByte) {
    return ScaledImage(8.3f, MemoryBytes, EndMarkerByte, Pattern.Start, Pattern.IntervalSeconds,
                       Pattern.Samples, Pattern.Name, Pattern.Scaling,
                       [&](std::size_t k) { return DriveLoad(Pattern, k); });
}

MemoryArea MeterCalibration(uint32_t Factor, uint8_t Decimals, const std::string& Unit) {
    // Cut or padded to three bytes before the CRC is taken, so the block keeps its length and the
    // CRC covers the blanks: "m3" gains one.
    std::string unit = Unit.substr(0, 3);
    unit.resize(3, ' ');
    const std::string data = Big32(Factor) + static_cast<char>(Decimals) + unit;
    return {0x20, data + clsCRC().GetCRC(data) + std::string(6, '\xFF')};
}

MeterImage BuildMeterImage(const MeterPattern& Pattern, float TypeCode, std::size_t MemoryBytes,
                           uint8_t EndMarkerByte) {
    MeterImage image;
    const std::size_t count = StartImage(image, MemoryBytes, TypeCode, 2, Pattern.Samples, Pattern.Start,
                                         Pattern.IntervalSeconds, Pattern.Name, 0);
    if (count == 0)
        return image;
    PlaceAreas(image.Memory, {MeterCalibration(Pattern.Factor, Pattern.Decimals, Pattern.Unit)});
    const double factor = Pattern.Factor / std::pow(10.0, Pattern.Decimals);
    uint32_t counter = Pattern.CounterBefore;
    std::string samples;
    for (std::size_t k = 0; k < count; ++k) {
        const double hour = HourOfDay(Pattern.Start, k, Pattern.IntervalSeconds);
        const bool day = hour >= 6.0 && hour < 22.0;
        // Without noise this is 120 pulses by day and 15 by night, and a negative result becomes
        // 0. The counter and Values both take the count after CountBeside, so they agree with the
        // stored samples.
        const int pulses = CountBeside(
            std::max(0, static_cast<int>(std::lround((day ? 120.0 : 15.0) * (1.0 + 0.6 * Noise(k, 24))))),
            EndMarkerByte);
        samples += Big16(pulses);
        counter += static_cast<uint32_t>(pulses);
        image.Values.push_back(pulses * factor);
    }
    PutSamples(image, TypeCode, samples, EndMarkerByte);
    // The total is known only after the loop. It covers CounterBefore and the samples that fit,
    // and it wraps at 32 bits.
    image.Memory.replace(kCounter93Address, kCounter93Bytes, Big32(counter));
    image.Counter = counter;
    return image;
}

std::optional<SimLoggerSetup> VoltageLogger(std::string LoggerID, float TypeCode, uint8_t MemorySizeKb) {
    if (TypeCode == 8.0f)
        return PatternSetup(std::move(LoggerID), TypeCode, MemorySizeKb, BatteryPattern{}, BuildBatteryImage);
    if (TypeCode == 8.1f)
        return PatternSetup(std::move(LoggerID), TypeCode, MemorySizeKb, TankPattern{}, BuildTankImage);
    if (TypeCode == 8.3f)
        return PatternSetup(std::move(LoggerID), TypeCode, MemorySizeKb, DrivePattern{}, BuildDriveImage);
    if (TypeCode == 9.3f || TypeCode == 3.1f)
        return PatternSetup(std::move(LoggerID), TypeCode, MemorySizeKb, MeterPattern{},
                            [TypeCode](const MeterPattern& p, std::size_t bytes, uint8_t marker) {
                                // The lambda adds the type code, which leaves the same three
                                // parameters that the other builders have.
                                return BuildMeterImage(p, TypeCode, bytes, marker);
                            });
    return std::nullopt;
}

} // namespace sim
