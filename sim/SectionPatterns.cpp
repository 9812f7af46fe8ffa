/*
 * Builds complete memory images for loggers whose data falls into sections, together with the
 * times, values and section breaks that belong to them. Each builder makes up a plausible course,
 * turns it into words the stream can hold, and takes its values back from those words, so that
 * rounding and shifts off the marker show in both. The samples then go to a common step that lays
 * out the header, the areas and the stream. If memory runs out, the lists end at the same sample
 * as the bytes.
 */
#include "SectionPatterns.h"

#include "MemoryLayout.h"
#include "PatternMath.h"
#include "SettingsAreas.h"
#include "core/Rounding.h"

#include <algorithm>
#include <cmath>

namespace sim {
namespace {

constexpr std::size_t kIntervalOffset = 9;
constexpr std::size_t kFlagsOffset = 13;
constexpr std::size_t kLimitAddress = 0x28;
constexpr std::size_t kMarkBytes = 6;
constexpr std::size_t kMarkerBytes = 2;
constexpr uint8_t kMarkBit = 0x80;
// This leaves bit 7 free to tell a time mark from a sample.
constexpr int kHighestWord = 0x7FFF; // a sample's first byte never has bit 7
constexpr int kNegativeTenths = 16384;
constexpr int32_t kColdStoreCurrent = 250; // the 5.3 sensor's current that its status reports

// One sample before it is placed: Bytes is its stored form, Values what those bytes stand for, one
// per recorded channel.
struct StreamSample {
    QDateTime Time;
    bool Marked; // a time mark goes before it
    std::string Bytes;
    std::vector<double> Values;
};

// Holds for 0 to 99: 47 becomes 0x47.
uint8_t Bcd(int value) {
    return static_cast<uint8_t>(value / 10 << 4 | value % 10);
}

// Second (with bit 7 as the mark's sign), minute, hour, day, month, year.
std::string TimeMark(const QDateTime& t) {
    const QDate d = t.date();
    const QTime c = t.time();
    // Seconds reach 0x59 at most, so bit 7 is free for the mark: 30 seconds become 0xB0.
    return {static_cast<char>(Bcd(c.second()) | kMarkBit),
            static_cast<char>(Bcd(c.minute())),
            static_cast<char>(Bcd(c.hour())),
            static_cast<char>(Bcd(d.day())),
            static_cast<char>(Bcd(d.month())),
            static_cast<char>(Bcd(d.year() % 100))};
}

// A word the stream can hold next to the byte before it: first byte without
// bit 7, no byte equal to the marker. The nearest such word above or below.
int StorableWord(int word, uint8_t marker) {
    const auto fits = [&](int w) {
        return w >= 0 && w <= kHighestWord && (w >> 8) != marker && (w & 0xFF) != marker;
    };
    // With marker 0xFF, 0x01FF moves up to 0x0200. With marker 0x02, 0x0203 moves down four steps
    // to 0x01FF, since the next fit above is 0x0300. Words out of range move to the nearest end
    // that fits: 40000 with marker 0xFF becomes 0x7FFE.
    for (int step = 0;; ++step) {
        if (fits(word + step))
            return word + step;
        if (fits(word - step))
            return word - step;
    }
}

// The erased memory with interval, name, flags and the areas, then the stream
// of whole samples that fit before the marker pair.
SectionedImage Assemble(float type, std::size_t memoryBytes, uint8_t marker, uint32_t interval,
                        const std::string& name, uint8_t flags, const std::vector<MemoryArea>& areas,
                        const std::vector<StreamSample>& samples) {
    SectionedImage image;
    image.Memory.assign(memoryBytes, '\xFF');
    const std::size_t first = DataStart(type) - 1;
    // Too small for even the marker pair: the memory stays erased and the lists empty. Without
    // this test the subtraction for the room would wrap around.
    if (memoryBytes < first + kMarkerBytes)
        return image;
    Put(image.Memory, kIntervalOffset, StoredCount(interval));
    image.Memory[kFlagsOffset] = static_cast<char>(flags);
    std::vector<MemoryArea> all = areas;
    all.push_back(NameArea(name));
    PlaceAreas(image.Memory, all);
    std::string stream;
    const std::size_t room = memoryBytes - first - kMarkerBytes;
    for (const StreamSample& s : samples) {
        const std::string record = (s.Marked ? TimeMark(s.Time) : std::string()) + s.Bytes;
        // A time mark and its sample are placed together or not at all. In a room of 20 bytes with
        // 4-byte samples the first record takes 10, the next two bring it to 18, and the fourth
        // would need 22, so three are kept. Stopping here, rather than skipping, keeps the samples
        // in order.
        if (stream.size() + record.size() > room)
            break;
        // A separator is the index of the first sample of a later section; the opening mark gets
        // none.
        if (s.Marked && !image.Times.empty())
            image.Separators.push_back(static_cast<int32_t>(image.Times.size()));
        stream += record;
        image.Times.push_back(s.Time);
        image.Values.insert(image.Values.end(), s.Values.begin(), s.Values.end());
    }
    // The marker goes right behind the last sample, and the memory after it stays erased.
    Put(image.Memory, first, stream + std::string(kMarkerBytes, static_cast<char>(marker)));
    return image;
}

// The time of each sample: one interval apart, and a pause before each later section.
std::vector<std::pair<QDateTime, bool>> SectionTimes(const QDateTime& start, uint32_t interval,
                                                     std::size_t samples,
                                                     const std::vector<std::size_t>& sectionStarts,
                                                     uint32_t pause) {
    std::vector<std::pair<QDateTime, bool>> times;
    // The start's clock reading is taken over as UTC, so that a change to or from summer time
    // cannot shift the samples.
    QDateTime t(start.date(), start.time(), Qt::UTC);
    for (std::size_t k = 0; k < samples; ++k) {
        const bool marked = std::find(sectionStarts.begin(), sectionStarts.end(), k) != sectionStarts.end();
        // The pause replaces the interval: with an interval of 60, a pause of 3600 and a section
        // at sample 3, the samples lie at 0, 60, 120 and 3720 seconds. A section start at 0 adds
        // no pause, and one past the last sample has no effect.
        if (k > 0)
            t = t.addSecs(marked ? pause : interval);
        times.emplace_back(t, k == 0 || marked);
    }
    return times;
}

double ColdHumidity(int x) {
    return -4.0 + 0.0405 * x - 0.0000028 * x * x;
}

double ColdTemperature(int y) {
    return -38.4 + 0.0098 * y;
}

int HumidityWord(double humidity) {
    // The root of the sensor's quadratic that lies in its range.
    const double a = -0.0000028, b = 0.0405, c = -4.0 - humidity;
    // The smaller root, on the rising side of the curve: 90 percent gives word 2904, which
    // ColdHumidity turns back into about 90.0. The curve peaks near 142 percent, and above that
    // there is no real root.
    return static_cast<int>(std::lround((-b + std::sqrt(b * b - 4 * a * c)) / (2 * a)));
}

int TemperatureWord(double temperature) {
    // 3.5 degrees give 41.9 / 0.0098, rounded to 4276, which reads back as about 3.505.
    return static_cast<int>(std::lround((temperature + 38.4) / 0.0098));
}

// The nearest word whose decoded limit rounds to the same tenth.
std::string LimitWords(int (*word)(double), double upper, double lower) {
    // The upper limit comes first, so callers pass element 1 of a limit pair before element 0.
    return Big16(word(upper)) + Big16(word(lower));
}

int SignedTenthsWord(double value) {
    const int tenths = static_cast<int>(std::lround(value * 10.0));
    // Negative values are stored as their size plus 16384: -18.0 degrees become 16564, and 4.0
    // become 40. Sizes have to stay below 16384 tenths, or the two ranges overlap and bit 7 of the
    // first byte gets set.
    return tenths < 0 ? kNegativeTenths - tenths : tenths;
}

double SignedTenths(int word) {
    return word >= kNegativeTenths ? -(word - kNegativeTenths) / 10.0 : word / 10.0;
}

} // namespace

SectionedImage BuildColdStoreImage(const ColdStorePattern& Pattern, float TypeCode, std::size_t MemoryBytes,
                                   uint8_t EndMarkerByte) {
    // Humidity is the first channel here and temperature the second, in the bytes as well as in
    // the values.
    const bool humidity = Pattern.Recorded != Channels::SecondOnly;
    const bool temperature = Pattern.Recorded != Channels::FirstOnly;
    std::vector<StreamSample> samples;
    const auto times = SectionTimes(Pattern.Start, Pattern.IntervalSeconds, Pattern.Samples,
                                    {Pattern.SecondSectionAt}, Pattern.PauseSeconds);
    for (std::size_t k = 0; k < times.size(); ++k) {
        const double hours = HoursSinceStart(k, Pattern.IntervalSeconds);
        // The cooling cycles every two hours; the door opening warms and wets the air.
        const double door = k >= Pattern.SecondSectionAt && k < Pattern.SecondSectionAt + 6 ? 1.0 : 0.0;
        const double t = 3.5 + 1.2 * Wave(hours, 2.0) + 2.5 * door + 0.1 * Noise(k, 11);
        const double h = 90.0 - 3.0 * Wave(hours, 2.0) + 4.0 * door + 0.5 * Noise(k, 12);
        StreamSample s{times[k].first, times[k].second, {}, {}};
        const int y = StorableWord(TemperatureWord(t), EndMarkerByte);
        const int x = StorableWord(HumidityWord(h), EndMarkerByte);
        // The clamped temperature also enters the humidity correction below, so it is worked out
        // even when only humidity is recorded.
        const double stored = std::clamp(ColdTemperature(y), -20.0, 85.0);
        if (humidity) {
            double value = ColdHumidity(x);
            // The humidity sensor reads true at 25 degrees and is corrected elsewhere, which takes
            // a recorded temperature. Word 2904 at 3.5 degrees: -21.5 * (0.01 + 0.23232) is about
            // -5.2, so 90.0 becomes 84.8 percent.
            if (temperature)
                value += (stored - 25.0) * (0.01 + 0.00008 * x);
            s.Bytes += Big16(x);
            s.Values.push_back(std::clamp(value, 2.0, 99.0));
        }
        if (temperature) {
            s.Bytes += Big16(y);
            s.Values.push_back(stored);
        }
        samples.push_back(std::move(s));
    }
    const MemoryArea limits{
        kLimitAddress,
        LimitWords(HumidityWord, Pattern.HumidityLimits[1], Pattern.HumidityLimits[0]) +
            LimitWords(TemperatureWord, Pattern.TemperatureLimits[1], Pattern.TemperatureLimits[0])};
    return Assemble(TypeCode, MemoryBytes, EndMarkerByte, Pattern.IntervalSeconds, Pattern.Name,
                    ChannelOffFlags(Pattern.Recorded), {limits}, samples);
}

SectionedImage BuildShipmentImage(const ShipmentPattern& Pattern, std::size_t MemoryBytes,
                                  uint8_t EndMarkerByte) {
    constexpr float kType = 6.2f;
    const bool temperature = Pattern.Recorded != Channels::SecondOnly;
    const bool shocks = Pattern.Recorded != Channels::FirstOnly;
    std::vector<StreamSample> samples;
    const auto times = SectionTimes(Pattern.Start, Pattern.IntervalSeconds, Pattern.Samples,
                                    {Pattern.SecondSectionAt}, Pattern.PauseSeconds);
    for (std::size_t k = 0; k < times.size(); ++k) {
        const double hours = HoursSinceStart(k, Pattern.IntervalSeconds);
        const bool onShip = k >= Pattern.SecondSectionAt;
        // A reefer below zero on the truck, a warmer hold on the ship; the road shakes more than the sea.
        const double t = (onShip ? 4.0 : -18.0) + 1.5 * Wave(hours, 24.0) + 0.3 * Noise(k, 13);
        // Negative noise counts as no bump, and the cube below keeps middling ones small: on the
        // truck 0.5 gives 2.5 + 9 * 0.125, about 3.6 g, while 1.0 gives 11.5 g.
        const double bumps = std::max(0.0, Noise(k, 14));
        const double g = (onShip ? 1.2 : 2.5) + (onShip ? 2.0 : 9.0) * bumps * bumps * bumps;
        const int b = StorableWord(SignedTenthsWord(t), EndMarkerByte);
        // Next to the temperature a shock is stored in hundredths, so 2.5 g are 250; recorded
        // alone it takes the signed tenths of the branch below and is 25.
        const int a = StorableWord(static_cast<int>(std::lround(g * 100.0)), EndMarkerByte);
        StreamSample s{times[k].first, times[k].second, {}, {}};
        if (temperature && shocks) { // the shocks' word first, though their channel is the second
            s.Bytes = Big16(a) + Big16(b);
            // The values keep the channel order, temperature first, although the bytes are the
            // other way round.
            s.Values = {SignedTenths(b), a / 100.0};
        } else {
            const int w = temperature ? b : StorableWord(SignedTenthsWord(g), EndMarkerByte);
            s.Bytes = Big16(w);
            s.Values = {SignedTenths(w)};
        }
        samples.push_back(std::move(s));
    }
    // Shock limits are written in hundredths whichever channels are recorded. As in the other
    // limits, the upper one comes first.
    const MemoryArea limits{kLimitAddress,
                            Big16(static_cast<int>(std::lround(Pattern.ShockLimits[1] * 100.0))) +
                                Big16(static_cast<int>(std::lround(Pattern.ShockLimits[0] * 100.0))) +
                                Big16(SignedTenthsWord(Pattern.TemperatureLimits[1])) +
                                Big16(SignedTenthsWord(Pattern.TemperatureLimits[0]))};
    return Assemble(kType, MemoryBytes, EndMarkerByte, Pattern.IntervalSeconds, Pattern.Name,
                    ChannelOffFlags(Pattern.Recorded), {limits}, samples);
}

SectionedImage BuildPressureImage(const PressurePattern& Pattern, std::size_t MemoryBytes,
                                  uint8_t EndMarkerByte) {
    constexpr float kType = 8.2f;
    const Scaling8x& scaling = Pattern.Scaling;
    std::vector<std::size_t> starts;
    // Splits the samples evenly: 100 samples in 3 sections start anew at 33 and 66. Multiplying
    // before dividing keeps the remainder from piling up in the last section.
    for (std::size_t s = 1; s < Pattern.Sections; ++s)
        starts.push_back(s * Pattern.Samples / Pattern.Sections);
    std::vector<StreamSample> samples;
    const auto times =
        SectionTimes(Pattern.Start, Pattern.IntervalSeconds, Pattern.Samples, starts, Pattern.PauseSeconds);
    // The scaling may fall as the raw count rises, so the ends of the range are put in order
    // before they serve as clamp bounds.
    const double lowest = std::min(ScaledValue(scaling, scaling.Raw1), ScaledValue(scaling, scaling.Raw2));
    const double highest = std::max(ScaledValue(scaling, scaling.Raw1), ScaledValue(scaling, scaling.Raw2));
    for (std::size_t k = 0; k < times.size(); ++k) {
        const double hours = HoursSinceStart(k, Pattern.IntervalSeconds);
        // The pump builds up pressure and holds it; dry runs drop below the range.
        const double bar =
            6.0 + 3.0 * Wave(hours, 3.0) + 0.2 * Noise(k, 15) - (Noise(k, 16) > 0.97 ? 7.0 : 0.0);
        const int raw = StorableWord(RawForValue(scaling, bar), EndMarkerByte);
        // Only the value is clamped to the sensor's range; the bytes keep the raw word. A dry run
        // takes 7 off the pressure and so can end at the lower bound.
        samples.push_back({times[k].first,
                           times[k].second,
                           Big16(raw),
                           {std::clamp(ScaledValue(scaling, raw), lowest, highest)}});
    }
    return Assemble(kType, MemoryBytes, EndMarkerByte, Pattern.IntervalSeconds, Pattern.Name, 0,
                    {SensorSupply8x(1, 0), ScalingArea(scaling)}, samples);
}

// Gives a setup with the default pattern of the type, or nullopt for a type without sections here.
// One builder serves both 5.2 and 5.3, so the lambda hands it the type, captured by value; the
// other two builders fix their own type and are passed as they are.
std::optional<SimLoggerSetup> SectionLogger(std::string LoggerID, float TypeCode, uint8_t MemorySizeKb) {
    if (TypeCode == 5.2f || TypeCode == 5.3f) {
        SimLoggerSetup setup =
            PatternSetup(std::move(LoggerID), TypeCode, MemorySizeKb, ColdStorePattern{},
                         [TypeCode](const ColdStorePattern& p, std::size_t bytes, uint8_t marker) {
                             return BuildColdStoreImage(p, TypeCode, bytes, marker);
                         });
        if (TypeCode == 5.3f)
            setup.Current = kColdStoreCurrent;
        return setup;
    }
    if (TypeCode == 6.2f)
        return PatternSetup(std::move(LoggerID), TypeCode, MemorySizeKb, ShipmentPattern{},
                            BuildShipmentImage);
    if (TypeCode == 8.2f)
        return PatternSetup(std::move(LoggerID), TypeCode, MemorySizeKb, PressurePattern{},
                            BuildPressureImage);
    return std::nullopt;
}

} // namespace sim
