/*
 * Turns a pattern of mean, swing and interval into the bytes of a logger memory and wraps them in
 * a logger setup. BuildTemperatureImage fills the memory with FF, writes the header, runs the room
 * curve through rounding and encoding, shifts samples whose bytes would be misread, and ends the
 * data with a marker. The values it hands back are decoded from the final bytes, so they agree
 * with the memory. No state is kept and the flicker comes from the sample index, so equal input
 * gives equal images.
 */
#include "TemperaturePattern.h"

#include "MemoryLayout.h"
#include "comm/clsCRC.h"
#include "core/Rounding.h"

#include <cmath>
#include <numbers>

namespace sim {
namespace {

constexpr std::size_t kTimeOffset = 0;
constexpr std::size_t kIntervalOffset = 9;
constexpr std::size_t kDelayOffset = 6;
constexpr std::size_t kFlagsOffset = 13;
constexpr std::size_t kNameOffset = 16;
constexpr std::size_t kNameLength = 15;
constexpr std::size_t kCalibrationOffset = 0x26;
constexpr uint8_t kTwoByteSamples = 0x01;
constexpr uint8_t kDefaultDecimals = 1;
constexpr double kStepsPerDegree = 16.0; // the curve moves in 1/16 °C
constexpr int kFractionSteps = 256;
constexpr uint8_t kSpikeGuardLowByte = 0xF8;

struct Sample {
    uint8_t high;
    uint8_t low;
    bool operator==(const Sample&) const = default;
};

Sample Encode(double value) {
    // The floor keeps the fraction positive below zero too: -0.25 becomes whole -1 and fraction
    // 0.75, stored as FF C0, which Decode turns back into -1 + 0.75.
    const double whole = std::floor(value);
    return {static_cast<uint8_t>(static_cast<int>(whole) & 0xFF),
            static_cast<uint8_t>(static_cast<int>((value - whole) * kFractionSteps))};
}

double Decode(Sample s) {
    // High bytes 0 to 200 are whole degrees as they stand and 201 to 255 mean -55 to -1, so a
    // value survives Encode and Decode from -55 up to just below 201.
    const int whole = s.high < 201 ? s.high : s.high - 256;
    return whole + s.low / 256.0;
}

uint8_t Bcd(int value) {
    return static_cast<uint8_t>((value / 10) << 4 | (value % 10));
}

void Put(std::string& memory, std::size_t offset, const std::string& bytes) {
    memory.replace(offset, bytes.size(), bytes);
}

} // namespace

std::optional<TemperaturePattern> NamedRoom(std::string_view Name) {
    struct Room {
        std::string_view Key;
        TemperaturePattern Pattern;
    };
    const TemperaturePattern room;
    const Room rooms[] = {
        {"room", room},
        {"office", {QDateTime(QDate(2024, 6, 10), QTime(7, 30)), 600, room.Samples, "Office", 22.5, 2.0}},
        {"cold-room", {QDateTime(QDate(2024, 6, 11), QTime(14, 0)), 450, room.Samples, "Cold room", 4.0, 0.8}},
    };
    for (const Room& r : rooms)
        if (r.Key == Name)
            return r.Pattern;
    return std::nullopt;
}

// A room: its mean with a daily swing peaking mid-afternoon, a drift over five
// days and a reproducible flicker.
double RoomTemperature(double hours, std::size_t k, double MeanDegrees, double DailySwing) {
    const double daily = DailySwing * std::sin(2 * std::numbers::pi * (hours - 9.0) / 24.0);
    const double drift = 0.8 * std::sin(2 * std::numbers::pi * hours / 120.0);
    // The product wraps at 32 bits and depends on k alone. Sample 1 gives 40503 in the upper half,
    // 3 after the modulo, and so a flicker of 3/16 - 0.125 = 0.0625 °C; the range is -0.125 to
    // 0.125.
    const uint32_t hash = static_cast<uint32_t>(k) * 2654435761u;
    const double flicker = static_cast<double>((hash >> 16) % 5) / kStepsPerDegree - 0.125;
    return MeanDegrees + daily + drift + flicker;
}

std::string BcdDateTime(const QDateTime& When) {
    const QDate d = When.date();
    const QTime t = When.time();
    const int fields[] = {d.day(), d.month(), d.year() % 100, t.hour(), t.minute(), t.second()};
    std::string bytes;
    for (int field : fields)
        bytes += static_cast<char>(Bcd(field));
    return bytes;
}

std::string StoredCount(uint32_t Seconds) {
    // 300 seconds are 00 01 2C and are stored as 01 02 2C; bits above the 24th are dropped.
    return {static_cast<char>(((Seconds >> 16) + 1) & 0xFF),
            static_cast<char>((((Seconds >> 8) & 0xFF) + 1) & 0xFF), static_cast<char>(Seconds & 0xFF)};
}

void PutStartAndName(std::string& Memory, const QDateTime& Start, const std::string& Name) {
    Put(Memory, kTimeOffset, BcdDateTime(Start));
    Put(Memory, kDelayOffset, StoredCount(0));
    std::string padded = Name.substr(0, kNameLength);
    padded.resize(kNameLength, ' ');
    Put(Memory, kNameOffset, padded);
}

PatternImage BuildTemperatureImage(const TemperaturePattern& Pattern, float TypeCode, std::size_t MemoryBytes,
                                   uint8_t EndMarkerByte) {
    PatternImage image{std::string(MemoryBytes, '\xFF'), {}};
    std::string& memory = image.Memory;
    const std::size_t first = DataStart(TypeCode) - 1;
    // Without room for the end marker the memory stays all FF and Values empty. The check also
    // keeps the unsigned subtraction for the sample room below from wrapping.
    if (MemoryBytes < first + 2)
        return image;
    PutStartAndName(memory, Pattern.Start, Pattern.Name);
    Put(memory, kIntervalOffset, StoredCount(Pattern.IntervalSeconds));
    memory[kFlagsOffset] = static_cast<char>(kTwoByteSamples);
    if (TypeCode == 4.1f) {
        const std::string calibration{'\0', '\0', static_cast<char>(kDefaultDecimals)};
        Put(memory, kCalibrationOffset, calibration + clsCRC().GetCRC(calibration));
    }

    const std::size_t room = (MemoryBytes - first - 2) / 2; // two bytes stay for the end marker
    const std::size_t count = std::min(Pattern.Samples, room);
    std::vector<Sample> samples;
    for (std::size_t k = 0; k < count; ++k) {
        const double hours = static_cast<double>(k) * Pattern.IntervalSeconds / 3600.0;
        double value = RoundHalfToEven(RoomTemperature(hours, k, Pattern.MeanDegrees, Pattern.DailySwing) * kStepsPerDegree) / kStepsPerDegree;
        Sample s = Encode(value);
        // Climbs in 1/16 °C until neither byte is the marker. With marker FF, -0.25 has the high
        // byte FF and moves up to 0.0.
        while (s.high == EndMarkerByte || s.low == EndMarkerByte)
            s = Encode(value += 1.0 / kStepsPerDegree);
        samples.push_back(s);
    }
    // A sample one degree up with a zero fraction between two equal ones reads as a spike and is smoothed
    // away.
    for (std::size_t k = 1; k + 2 < samples.size(); ++k) {
        const Sample before = samples[k - 1];
        // 19.0 between two samples of 18.25 becomes 19.0625. The cast makes the step from -1 to 0
        // degrees, FF to 00, count as one degree as well.
        if (before == samples[k + 1] && samples[k].low == 0 &&
            samples[k].high == static_cast<uint8_t>(before.high + 1) && before.low != kSpikeGuardLowByte)
            samples[k].low = 0x10;
    }
    for (std::size_t k = 0; k < samples.size(); ++k) {
        memory[first + 2 * k] = static_cast<char>(samples[k].high);
        memory[first + 2 * k + 1] = static_cast<char>(samples[k].low);
        image.Values.push_back(Decode(samples[k]));
    }
    // The room computed above left two bytes, so both marker bytes lie inside the memory even when
    // it is full.
    const std::size_t end = first + 2 * samples.size();
    memory[end] = memory[end + 1] = static_cast<char>(EndMarkerByte);
    return image;
}

SimLoggerSetup PatternLogger(std::string LoggerID, float TypeCode, const TemperaturePattern& Pattern,
                             uint8_t MemorySizeKb) {
    SimLoggerSetup setup;
    setup.LoggerID = std::move(LoggerID);
    setup.TypeCode = TypeCode;
    setup.MemorySizeKb = MemorySizeKb;
    setup.IntervalSeconds = Pattern.IntervalSeconds;
    // Takes the marker from the setup itself, so the image and the logger agree on where the data
    // end.
    setup.Image =
        BuildTemperatureImage(Pattern, TypeCode, std::size_t{MemorySizeKb} * 1024, setup.EndMarkerByte)
            .Memory;
    return setup;
}

} // namespace sim
