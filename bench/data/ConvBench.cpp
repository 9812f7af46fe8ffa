// Converting a full logger memory (65520 bytes) per type, progress included;
// reports the time per sample (for the event types per unit or record). Target: under 20 ns per sample for a fresh
// record, the case a read-out or an opened file meets.
#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "data/clsConv.h"
#include "sim/EventPatterns.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr size_t kMemoryBytes = 65520;
constexpr char kEndMarker = '\xFF';
// Fresh records pile up as opened files do, up to this many; then they are
// dropped untimed, which gives their memory back.
constexpr int kFreshRecordsKept = 64;

// A measurement's conversion, as a read-out or an opened file makes it.
using Converter = bool (*)(clsConv&, int16_t, const std::string&);

template <bool (clsConv::*Member)(int16_t, const std::string&, bool)>
bool WithoutMvl(clsConv& conv, int16_t index, const std::string& image) {
    return (conv.*Member)(index, image, false);
}
bool Conv43(clsConv& conv, int16_t index, const std::string& image) {
    return conv.Conv_43(index, image);
}
bool Conv50(clsConv& conv, int16_t index, const std::string& image) {
    return conv.Conv_50(index, image, false, false);
}
bool Conv51(clsConv& conv, int16_t index, const std::string& image) {
    return conv.Conv_51(index, image);
}
bool Conv61(clsConv& conv, int16_t index, const std::string& image) {
    bool calibrationRead = false;
    return conv.Conv_61(index, image, false, calibrationRead);
}
template <bool (clsConv::*Member)(int16_t, const std::string&)>
bool Plain(clsConv& conv, int16_t index, const std::string& image) {
    return (conv.*Member)(index, image);
}

// How the samples of a benchmark image move.
enum class Walk {
    Slow,  // a temperature drifting by at most one step of the form per sample
    Jumpy, // two-byte form: a random fraction in every sample, hardly a value twice
    Bytes, // each byte of a sample drifting on its own, never the marker
    Axes,  // two pulse-width counts drifting about half a period count, no byte the marker
};

struct Form {
    Converter convert;
    int32_t dataStart;
    const char* numberFormat;
    uint8_t flags;
    int width;
    Walk walk;
    int32_t channelSet = 0;
    // 4.0: offset; 4.3: reference (2); 5.0: slope, raw at 0 %; 8.0: reference; 8.1 to 8.3: two
    // points; 9.0: km at calibration (1), metres per pulse (4)
    std::array<double, 6> calibration{-0.3, 0.0, 0.0, 0.0, 0.0, 0.0};
    std::string (*eventImage)() = nullptr; // the event types' memory, from the simulator
};

constexpr std::size_t kAsManyAsFit = 1'000'000;
constexpr int kRecord90 = 12;

std::string FreezerMemory() {
    sim::FreezerPattern freezer;
    freezer.Samples = kAsManyAsFit;
    return sim::BuildFreezerImage(freezer, 65520, 0xFF).Memory;
}

std::string VanMemory() {
    sim::VanPattern van;
    van.Trips = kAsManyAsFit;
    return sim::BuildVanImage(van, 65520, 0xFF).Memory;
}

// Units (samples and event records) or records of the event types, samples of the others.
double Counted(const Form& form, const LoggerRecord& record) {
    if (!form.eventImage)
        return record.SampleCount;
    if (form.width == kRecord90)
        return record.Series.EventCount;
    return record.SampleCount + record.Series.EventCount - 1; // less the closing event
}

// Two 16-bit counts, high byte first.
void PutCount(std::string& image, int count) {
    image += static_cast<char>(count >> 8);
    image += static_cast<char>(count & 0xFF);
}

// A count near the last one, none of whose bytes is the marker.
int Drift(std::minstd_rand& random, int count, int spread, int low, int high) {
    do
        count = std::clamp(count + static_cast<int>(random() % (2 * spread + 1)) - spread, low, high);
    while ((count >> 8) == static_cast<uint8_t>(kEndMarker) ||
           (count & 0xFF) == static_cast<uint8_t>(kEndMarker));
    return count;
}

// A header (15.03.2024 10:30:00, 60 s interval, flag byte as given) and
// samples that never hold the end marker.
std::string FullImage(const Form& form) {
    if (form.eventImage)
        return form.eventImage();
    std::string image(static_cast<size_t>(form.dataStart - 1), '\0');
    const char header[] = {0x15, 0x03, 0x24, 0x10, 0x30, 0x00, 0x01, 0x01, 0x00, 0x01, 0x01, 0x3C};
    image.replace(0, sizeof header, header, sizeof header);
    image[13] = static_cast<char>(form.flags);
    std::minstd_rand random(42);
    int level = form.width == 2 ? 0x1400 : 40;
    std::vector<int> levels(static_cast<size_t>(form.width), 40);
    int x = 2000;
    int y = 2000;
    int period = 4000;
    while (image.size() + static_cast<size_t>(form.width) <= kMemoryBytes) {
        if (form.walk == Walk::Bytes) {
            for (int& byte : levels)
                image += static_cast<char>(byte = Drift(random, byte, 1, 1, 200));
            continue;
        }
        if (form.walk == Walk::Axes) {
            x = Drift(random, x, 40, 1200, 2800);
            y = Drift(random, y, 40, 1200, 2800);
            period = Drift(random, period, 2, 3980, 4020);
            PutCount(image, form.channelSet == 2 ? period : x);
            PutCount(image, form.channelSet == 2 ? y : period);
            if (form.width == 6)
                PutCount(image, y);
            continue;
        }
        if (form.width == 1) {
            level = std::clamp(level + static_cast<int>(random() % 3) - 1, 1, 120);
            image += static_cast<char>(level);
            continue;
        }
        level = form.walk == Walk::Slow
                    ? std::clamp(level + static_cast<int>(random() % 17) - 8, 0x0100, 0x7800)
                    : std::clamp(level + static_cast<int>(random() % 3) * 256 - 256, 0x0100, 0x7800);
        image += static_cast<char>(level >> 8);
        image += static_cast<char>(form.walk == Walk::Slow ? level & 0xFF : random() % 256);
    }
    return image;
}

// A record as the search or the file layer adds it, ready for the image.
int16_t NewRecord(const Form& form) {
    const int16_t index = AddLogger(QStringLiteral("A1B2C3"));
    LoggerRecord& record = modGlobal.Loggers[static_cast<size_t>(index)];
    record.DataStart = form.dataStart;
    record.NumberFormat = QString::fromLatin1(form.numberFormat);
    // 9.0 at sixteen of the marker's first character, as file opening and the read-out cut it.
    record.EndMarker = std::string(form.width == kRecord90 ? 16 : 2, kEndMarker);
    record.CalValues = {form.calibration.begin(), form.calibration.end()};
    record.ChannelSet = form.channelSet;
    record.Decimals = 1;
    return index;
}

clsConv CountingConverter(int& events) {
    clsConv conv;
    conv.ChangeWorkStatus = [&events](const QString&, int32_t, uint8_t) { ++events; };
    return conv;
}

long MinorPageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

void ReportPerSample(benchmark::State& state, double samples) {
    state.counters["samples"] = samples;
    state.counters["ns_per_sample"] = benchmark::Counter(
        samples, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The same record every time: after the first pass its arrays exist and are warm.
void ConvertReused(benchmark::State& state, Form form) {
    modGlobal = GlobalState{};
    const int16_t index = NewRecord(form);
    const std::string image = FullImage(form);
    int events = 0;
    clsConv conv = CountingConverter(events);
    for (auto _ : state)
        benchmark::DoNotOptimize(form.convert(conv, index, image));
    ReportPerSample(state, Counted(form, modGlobal.Loggers[static_cast<size_t>(index)]));
}

// A new record every time, as a read-out or an opened file converts into: its
// arrays are allocated and first touched inside the time. Only the conversion is timed.
void ConvertFresh(benchmark::State& state, Form form) {
    modGlobal = GlobalState{};
    const std::string image = FullImage(form);
    int events = 0;
    clsConv conv = CountingConverter(events);
    long faults = 0;
    double samples = 0;
    for (auto _ : state) {
        if (GetLastLoggerIndex() + 1 >= kFreshRecordsKept)
            modGlobal = GlobalState{};
        const int16_t index = NewRecord(form);
        const long faultsBefore = MinorPageFaults();
        const auto begin = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(form.convert(conv, index, image));
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        faults += MinorPageFaults() - faultsBefore;
        samples = Counted(form, modGlobal.Loggers[static_cast<size_t>(index)]);
    }
    modGlobal = GlobalState{};
    state.counters["page_faults"] =
        benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
    ReportPerSample(state, samples);
}

constexpr Form kType15{WithoutMvl<&clsConv::Conv_15>, 33, "0.0", 0x00, 1, Walk::Slow};
constexpr Form kType30{WithoutMvl<&clsConv::Conv_30>, 49, "0", 0x00, 1, Walk::Slow};
constexpr Form kType40OneByte{WithoutMvl<&clsConv::Conv_40>, 49, "0.0", 0x00, 1, Walk::Slow};
constexpr Form kType40TwoByte{WithoutMvl<&clsConv::Conv_40>, 49, "0.0", 0x01, 2, Walk::Slow};
constexpr Form kType40TwoByteJumpy{WithoutMvl<&clsConv::Conv_40>, 49, "0.0", 0x01, 2, Walk::Jumpy};
constexpr Form kType43{Conv43, 65, "0.0", 0x00, 2, Walk::Slow, 0, {10.0, 20.0, 1.5}};
constexpr Form kType50{Conv50, 49, "0", 0x00, 1, Walk::Slow, 0, {2.0, 20.0, 0.0}};
constexpr Form kType51Both{Conv51, 81, "0", 0x00, 2, Walk::Bytes, 3};
constexpr Form kType51Humidity{Conv51, 81, "0", 0x04, 1, Walk::Bytes, 1};
constexpr Form kType61Both{Conv61, 65, "0.0", 0x00, 6, Walk::Axes, 3, {-12.0, 9.0, 0.0}};
constexpr Form kType61Y{Conv61, 65, "0.0", 0x02, 4, Walk::Axes, 2, {-12.0, 9.0, 0.0}};
// The stream types as one section of words (no time mark: each sample one interval on).
constexpr Form kType52Both{Plain<&clsConv::Conv_52>, 81, "0.0", 0x00, 4, Walk::Slow, 3};
constexpr Form kType62Both{Plain<&clsConv::Conv_62>, 81, "0.0", 0x00, 4, Walk::Slow, 3};
constexpr Form kType80{WithoutMvl<&clsConv::Conv_80>, 49, "0.00", 0x00, 1, Walk::Slow, 0, {2.5}};
constexpr std::array<double, 6> kSensorScale{0.0, 0.0, 32767.0, 100.0, 0.0, 0.0};
constexpr Form kType81{Plain<&clsConv::Conv_81>, 81, "0.0", 0x00, 2, Walk::Slow, 0, kSensorScale};
constexpr Form kType82{Plain<&clsConv::Conv_82>, 81, "0.0", 0x00, 2, Walk::Slow, 0, kSensorScale};
constexpr Form kType83{Plain<&clsConv::Conv_83>, 81, "0.0", 0x00, 2, Walk::Slow, 3, kSensorScale};
constexpr Form kType45{Plain<&clsConv::Conv_45>, 1025, "0.0", 0x00, 2, Walk::Slow, 0, {}, FreezerMemory};
constexpr Form kType90{
    Plain<&clsConv::Conv_90>, 65, "000000", 0x00, kRecord90, Walk::Slow, 0, {0.0, 12000.0, 0.0, 0.0, 0.25}, VanMemory};
constexpr Form kType93{Plain<&clsConv::Conv_93>, 81, "0.00", 0x00, 2, Walk::Slow, 0, {0.01}};

BENCHMARK_CAPTURE(ConvertReused, Type15, kType15);
BENCHMARK_CAPTURE(ConvertReused, Type30, kType30);
BENCHMARK_CAPTURE(ConvertReused, Type40OneByte, kType40OneByte);
BENCHMARK_CAPTURE(ConvertReused, Type40TwoByte, kType40TwoByte);
BENCHMARK_CAPTURE(ConvertReused, Type40TwoByteJumpy, kType40TwoByteJumpy);
BENCHMARK_CAPTURE(ConvertReused, Type43, kType43);
BENCHMARK_CAPTURE(ConvertReused, Type50, kType50);
BENCHMARK_CAPTURE(ConvertReused, Type51Both, kType51Both);
BENCHMARK_CAPTURE(ConvertReused, Type51Humidity, kType51Humidity);
BENCHMARK_CAPTURE(ConvertReused, Type61Both, kType61Both);
BENCHMARK_CAPTURE(ConvertReused, Type61Y, kType61Y);
BENCHMARK_CAPTURE(ConvertReused, Type52Both, kType52Both);
BENCHMARK_CAPTURE(ConvertReused, Type62Both, kType62Both);
BENCHMARK_CAPTURE(ConvertReused, Type80, kType80);
BENCHMARK_CAPTURE(ConvertReused, Type81, kType81);
BENCHMARK_CAPTURE(ConvertReused, Type82, kType82);
BENCHMARK_CAPTURE(ConvertReused, Type83, kType83);
BENCHMARK_CAPTURE(ConvertReused, Type93, kType93);
BENCHMARK_CAPTURE(ConvertReused, Type45PerUnit, kType45);
BENCHMARK_CAPTURE(ConvertReused, Type90PerRecord, kType90);
BENCHMARK_CAPTURE(ConvertFresh, Type15, kType15)->UseManualTime();
BENCHMARK_CAPTURE(ConvertFresh, Type30, kType30)->UseManualTime();
BENCHMARK_CAPTURE(ConvertFresh, Type40OneByte, kType40OneByte)->UseManualTime();
BENCHMARK_CAPTURE(ConvertFresh, Type40TwoByte, kType40TwoByte)->UseManualTime();
BENCHMARK_CAPTURE(ConvertFresh, Type40TwoByteJumpy, kType40TwoByteJumpy)->UseManualTime();
BENCHMARK_CAPTURE(ConvertFresh, Type43, kType43)->UseManualTime();
BENCHMARK_CAPTURE(ConvertFresh, Type50, kType50)->UseManualTime();
BENCHMARK_CAPTURE(ConvertFresh, Type51Both, kType51Both)->UseManualTime();
BENCHMARK_CAPTURE(ConvertFresh, Type51Humidity, kType51Humidity)->UseManualTime();
BENCHMARK_CAPTURE(ConvertFresh, Type61Both, kType61Both)->UseManualTime();
BENCHMARK_CAPTURE(ConvertFresh, Type61Y, kType61Y)->UseManualTime();
BENCHMARK_CAPTURE(ConvertFresh, Type52Both, kType52Both)->UseManualTime();
BENCHMARK_CAPTURE(ConvertFresh, Type62Both, kType62Both)->UseManualTime();
BENCHMARK_CAPTURE(ConvertFresh, Type80, kType80)->UseManualTime();
BENCHMARK_CAPTURE(ConvertFresh, Type81, kType81)->UseManualTime();
BENCHMARK_CAPTURE(ConvertFresh, Type82, kType82)->UseManualTime();
BENCHMARK_CAPTURE(ConvertFresh, Type83, kType83)->UseManualTime();
BENCHMARK_CAPTURE(ConvertFresh, Type93, kType93)->UseManualTime();
BENCHMARK_CAPTURE(ConvertFresh, Type45PerUnit, kType45)->UseManualTime();
BENCHMARK_CAPTURE(ConvertFresh, Type90PerRecord, kType90)->UseManualTime();

} // namespace
