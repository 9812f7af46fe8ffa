// Converting a full logger memory (65520 bytes) per type, progress included;
// reports the time per sample. Target: under 20 ns per sample for a fresh
// record, the case a read-out or an opened file meets.
#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "data/clsConv.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>

namespace {

constexpr size_t kMemoryBytes = 65520;
constexpr char kEndMarker = '\xFF';
// Fresh records pile up as opened files do, up to this many; then they are
// dropped untimed, which gives their memory back.
constexpr int kFreshRecordsKept = 64;

using Converter = bool (clsConv::*)(int16_t, const std::string&, bool);

// How the samples of a benchmark image move.
enum class Walk {
    Slow,  // a temperature drifting by at most one step of the form per sample
    Jumpy, // two-byte form: a random fraction in every sample, hardly a value twice
};

struct Form {
    Converter convert;
    int32_t dataStart;
    const char* numberFormat;
    uint8_t flags;
    int width;
    Walk walk;
};

// A header (15.03.2024 10:30:00, 60 s interval, flag byte as given) and
// samples that never hold the end marker.
std::string FullImage(const Form& form) {
    std::string image(static_cast<size_t>(form.dataStart - 1), '\0');
    const char header[] = {0x15, 0x03, 0x24, 0x10, 0x30, 0x00, 0x01, 0x01, 0x00, 0x01, 0x01, 0x3C};
    image.replace(0, sizeof header, header, sizeof header);
    image[13] = static_cast<char>(form.flags);
    std::minstd_rand random(42);
    int level = form.width == 2 ? 0x1400 : 40;
    while (image.size() + static_cast<size_t>(form.width) <= kMemoryBytes) {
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
    record.EndMarker = std::string(2, kEndMarker);
    record.CalValues = {-0.3};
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
        benchmark::DoNotOptimize((conv.*form.convert)(index, image, false));
    ReportPerSample(state, modGlobal.Loggers[static_cast<size_t>(index)].SampleCount);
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
        benchmark::DoNotOptimize((conv.*form.convert)(index, image, false));
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        faults += MinorPageFaults() - faultsBefore;
        samples = modGlobal.Loggers[static_cast<size_t>(index)].SampleCount;
    }
    modGlobal = GlobalState{};
    state.counters["page_faults"] =
        benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
    ReportPerSample(state, samples);
}

constexpr Form kType15{&clsConv::Conv_15, 33, "0.0", 0x00, 1, Walk::Slow};
constexpr Form kType30{&clsConv::Conv_30, 49, "0", 0x00, 1, Walk::Slow};
constexpr Form kType40OneByte{&clsConv::Conv_40, 49, "0.0", 0x00, 1, Walk::Slow};
constexpr Form kType40TwoByte{&clsConv::Conv_40, 49, "0.0", 0x01, 2, Walk::Slow};
constexpr Form kType40TwoByteJumpy{&clsConv::Conv_40, 49, "0.0", 0x01, 2, Walk::Jumpy};

BENCHMARK_CAPTURE(ConvertReused, Type15, kType15);
BENCHMARK_CAPTURE(ConvertReused, Type30, kType30);
BENCHMARK_CAPTURE(ConvertReused, Type40OneByte, kType40OneByte);
BENCHMARK_CAPTURE(ConvertReused, Type40TwoByte, kType40TwoByte);
BENCHMARK_CAPTURE(ConvertReused, Type40TwoByteJumpy, kType40TwoByteJumpy);
BENCHMARK_CAPTURE(ConvertFresh, Type15, kType15)->UseManualTime();
BENCHMARK_CAPTURE(ConvertFresh, Type30, kType30)->UseManualTime();
BENCHMARK_CAPTURE(ConvertFresh, Type40OneByte, kType40OneByte)->UseManualTime();
BENCHMARK_CAPTURE(ConvertFresh, Type40TwoByte, kType40TwoByte)->UseManualTime();
BENCHMARK_CAPTURE(ConvertFresh, Type40TwoByteJumpy, kType40TwoByteJumpy)->UseManualTime();

} // namespace
