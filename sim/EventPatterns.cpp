/*
 * Builds the memory of two event-recording loggers, along with the values, times or records that
 * its bytes stand for. The freezer's stream mixes events with samples of another length, while the
 * van's is a row of equal records. Each builder lays out the header first, then generates data
 * until the pattern or the room ends, and writes it in one piece. EventLogger wraps the image in a
 * setup.
 */
#include "EventPatterns.h"

#include "MemoryLayout.h"
#include "PatternMath.h"
#include "SensorPatterns.h"
#include "SettingsAreas.h"

#include <algorithm>
#include <cmath>

namespace sim {
namespace {

constexpr float kType45 = 4.5f;
constexpr std::size_t kTextOffset = 0x30;
constexpr uint8_t kEventMark = 2;
constexpr std::size_t kEventBytes = 8;
constexpr std::size_t kUnitBytes = 2;
constexpr std::size_t kMarkerBytes = 2;
constexpr int kNegativeFromHigh = 201;

// One decimal digit per nibble, so 47 becomes 0x47. It holds for 0 to 99 only, which is why the
// year is passed modulo 100.
uint8_t Bcd(int value) {
    return static_cast<uint8_t>((value / 10) << 4 | (value % 10));
}

std::string EventRecord(uint8_t code, const QDateTime& at) {
    const QDate d = at.date();
    const QTime t = at.time();
    std::string record{static_cast<char>(code), static_cast<char>(kEventMark)};
    for (int field : {t.second(), t.minute(), t.hour(), d.day(), d.month(), d.year() % 100})
        record += static_cast<char>(Bcd(field));
    return record;
}

// The freezer's air: -19 °C with the compressor's cycle, warmer for a while
// after the door was opened and after the power cut.
double FreezerAir(const FreezerPattern& p, std::size_t k) {
    const double cycle = 0.8 * Wave(HoursSinceStart(k, p.IntervalSeconds), 0.75);
    // Sample 0 counts as a door opening here too, so the recording starts with a warm spell.
    const std::size_t sinceDoor = k % p.DoorEvery;
    // The rise starts at 6 °C and shrinks by a factor of e every two samples: four samples after
    // the opening about 0.8 °C are left. From six samples on it is cut to zero.
    const double door = sinceDoor < 6 ? 6.0 * std::exp(-static_cast<double>(sinceDoor) / 2.0) : 0.0;
    // Testing k >= RestartAt first matters, because the unsigned difference would wrap below it.
    // The rise falls in a straight line from 9 °C to zero over twelve samples, so six samples in
    // it is 4.5 °C.
    const double restart =
        k >= p.RestartAt && k < p.RestartAt + 12 ? 9.0 * (1.0 - (k - p.RestartAt) / 12.0) : 0.0;
    return -19.0 + cycle + door + restart + 0.2 * Noise(k, 31);
}

// A unit for the temperature, its low byte moved off the event mark, zero and the marker.
std::pair<uint8_t, uint8_t> Unit(double degrees, uint8_t marker) {
    // The high byte is the next lower whole degree in two's complement and the low byte the rest
    // in 256ths. -19.3 gives floor -20, stored as 236, and 0.7 * 256, cut to 179.
    const double whole = std::floor(degrees);
    auto high = static_cast<uint8_t>(static_cast<int>(whole) & 0xFF);
    int low = static_cast<int>((degrees - whole) * 256.0);
    // Each step up adds 1/256 of a degree.
    while (low == 0 || low == kEventMark || low == marker)
        ++low;
    return {high, static_cast<uint8_t>(low)};
}

// The reverse of Unit. High bytes up to 200 are positive degrees, those from 201 on are negative:
// 236 and 179 give -20 + 0.699, about -19.3.
double Decode(uint8_t high, uint8_t low) {
    return (high < kNegativeFromHigh ? high : high - 256) + low / 256.0;
}

constexpr float kType90 = 9.0f;
constexpr std::size_t kRecordBytes = 12;
constexpr uint8_t kIgnitionOn = 0x80;
constexpr uint8_t kDrivers[] = {11, 12, 13};

} // namespace

// AppendTrip writes its records through this function too, so a change of layout reaches built and
// appended trips alike. The record length of 12 is a separate constant in each file and must
// change with it.
std::string VanRecordBytes(const VanRecord& r) {
    return BcdDateTime(r.Time) + Big32(r.Pulses) + static_cast<char>(r.Ignition ? kIgnitionOn : 0) +
           static_cast<char>(r.Code);
}

VanImage BuildVanImage(const VanPattern& Pattern, std::size_t MemoryBytes, uint8_t EndMarkerByte) {
    // Filling everything with the marker makes whatever is not written below read as erased,
    // including the record that ends the data.
    VanImage image{std::string(MemoryBytes, static_cast<char>(EndMarkerByte)), {}};
    const std::size_t first = DataStart(kType90) - 1;
    if (MemoryBytes < first)
        return image;
    PutStartAndName(image.Memory, Pattern.Start, Pattern.Name);
    PlaceAreas(image.Memory,
               {Calibration90(2, Pattern.BasePulses, Pattern.BaseKm, Pattern.MetresPerPulseE6)});
    // Room for an erased record after the trips, where the data end.
    const std::size_t records = MemoryBytes < first + kRecordBytes ? 0 : (MemoryBytes - first) / kRecordBytes - 1;
    QDateTime now = Pattern.Start;
    uint32_t pulses = Pattern.FirstPulses;
    for (std::size_t trip = 0; trip < Pattern.Trips && image.Records.size() < records; ++trip) {
        // A kilometre is 1e9 millionths of a metre, so at 250000 per pulse 1 km gives 4000 pulses;
        // fractions are cut off.
        const auto km = [&](double d) { return static_cast<uint32_t>(d * 1e9 / Pattern.MetresPerPulseE6); };
        const double leg = 3.0 + 25.0 * (0.5 + 0.5 * Noise(trip, 41));
        // The stop comes after 20 minutes at half the distance, the end after 45 minutes. The
        // drivers take turns by trip number.
        const VanRecord trip3[] = {
            {now, pulses, true, kDrivers[trip % std::size(kDrivers)]},
            {now.addSecs(1200), pulses + km(leg), true, Pattern.StopCode},
            {now.addSecs(2700), pulses + km(2 * leg), false, Pattern.OffCode},
        };
        // Room can run out in the middle of a trip, so a small memory may end with the ignition
        // still on.
        for (const VanRecord& r : trip3) {
            if (image.Records.size() == records)
                break;
            image.Records.push_back(r);
        }
        // The same expression as in the off record, so the next trip starts at exactly the count
        // where this one ended. Adding km(leg) twice could differ by a pulse through rounding.
        pulses += km(2 * leg);
        // After the 45 minutes of driving the van rests 60 to 100 minutes, in a cycle of five
        // trips.
        now = now.addSecs(2700 + 3600 + 600 * static_cast<int>(trip % 5));
    }
    std::string data;
    for (const VanRecord& r : image.Records)
        data += VanRecordBytes(r);
    Put(image.Memory, first, data);
    return image;
}

EventImage BuildFreezerImage(const FreezerPattern& Pattern, std::size_t MemoryBytes, uint8_t EndMarkerByte) {
    EventImage image;
    StartImage(image, MemoryBytes, kType45, kUnitBytes, 0, Pattern.Start, Pattern.IntervalSeconds,
               Pattern.Name, 0);
    const std::size_t first = DataStart(kType45) - 1;
    // The least worth writing is one event, one sample and the marker pair; with less, the image
    // keeps its header but gets no stream.
    if (MemoryBytes < first + kEventBytes + kUnitBytes + kMarkerBytes)
        return image;
    Put(image.Memory, kTextOffset, Pattern.Text + '\xFF');
    const std::size_t room = MemoryBytes - first - kMarkerBytes;
    std::string stream;
    // Adds the bytes and the expected code and time together, so the lists stay in step with the
    // stream. It asks for room for a sample as well, so a full memory does not end the stream
    // right behind an event. On false nothing was added.
    const auto event = [&](uint8_t code, const QDateTime& at) {
        if (stream.size() + kEventBytes + kUnitBytes > room)
            return false;
        stream += EventRecord(code, at);
        image.EventCodes.push_back(code);
        image.EventTimes.push_back(at);
        return true;
    };
    QDateTime now = Pattern.Start;
    bool fits = event(Pattern.StartCode, now);
    for (std::size_t k = 0; fits && k < Pattern.Samples && stream.size() + kUnitBytes <= room; ++k) {
        // Tested before the door, since one sample can be due for both: with the defaults 1200 is
        // also a multiple of 150, and only the restart is written.
        if (k == Pattern.RestartAt) {
            // The cut is added to the time the next sample was due, so the gap between samples is
            // 600 + 5400 = 6000 seconds.
            now = now.addSecs(Pattern.PowerCutSeconds);
            fits = event(Pattern.RestartCode, now);
        } else if (k > 0 && k % Pattern.DoorEvery == 0) {
            // Counts from the last sample taken, not from the next one due, so later samples shift
            // to the new rhythm. Times cannot be empty here, as each earlier pass added a sample.
            now = image.Times.back().addSecs(Pattern.DoorAfterSeconds);
            fits = event(Pattern.DoorCode, now);
        }
        if (!fits)
            break;
        const auto [high, low] = Unit(FreezerAir(Pattern, k), EndMarkerByte);
        stream += static_cast<char>(high);
        stream += static_cast<char>(low);
        // Keeps what the stored bytes decode to, not the computed temperature, so rounding and a
        // shifted low byte are already included.
        image.Values.push_back(Decode(high, low));
        image.Times.push_back(now);
        now = now.addSecs(Pattern.IntervalSeconds);
    }
    PutSamples(image, kType45, stream, EndMarkerByte);
    return image;
}

std::optional<SimLoggerSetup> EventLogger(std::string LoggerID, float TypeCode, uint8_t MemorySizeKb) {
    if (TypeCode == kType45)
        return PatternSetup(std::move(LoggerID), TypeCode, MemorySizeKb, FreezerPattern{}, BuildFreezerImage);
    if (TypeCode != kType90)
        return std::nullopt;
    // The van has records in place of a sample list and needs a live pulse count, so its setup is
    // filled in by hand.
    SimLoggerSetup setup;
    setup.LoggerID = std::move(LoggerID);
    setup.TypeCode = TypeCode;
    setup.MemorySizeKb = MemorySizeKb;
    VanImage van = BuildVanImage(VanPattern{}, std::size_t{MemorySizeKb} * 1024, setup.EndMarkerByte);
    setup.Image = std::move(van.Memory);
    // A memory without room for a record leaves the setup's default count.
    if (!van.Records.empty())
        setup.Pulses = van.Records.back().Pulses;
    return setup;
}

} // namespace sim
