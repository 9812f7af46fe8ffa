// Converting a full logger memory (65520 bytes) per type, progress included;
// reports the time per sample. Target: under 20 ns per sample.
#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "data/clsConv.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

constexpr size_t kMemoryBytes = 65520;
constexpr char kEndMarker = '\xFF';

using Converter = bool (clsConv::*)(int16_t, const std::string&, bool);

// How the samples of a benchmark image move.
enum class Walk {
    Slow,  // a temperature drifting by at most one step of the form per sample
    Jumpy, // two-byte form: a random fraction in every sample, hardly a value twice
};

// A header (15.03.2024 10:30:00, 60 s interval, flag byte as given) and
// samples that never hold the end marker.
std::string FullImage(int32_t dataStart, uint8_t flags, int width, Walk walk) {
    std::string image(static_cast<size_t>(dataStart - 1), '\0');
    const char header[] = {0x15, 0x03, 0x24, 0x10, 0x30, 0x00, 0x01, 0x01, 0x00, 0x01, 0x01, 0x3C};
    image.replace(0, sizeof header, header, sizeof header);
    image[13] = static_cast<char>(flags);
    std::minstd_rand random(42);
    int level = width == 2 ? 0x1400 : 40;
    while (image.size() + static_cast<size_t>(width) <= kMemoryBytes) {
        if (width == 1) {
            level = std::clamp(level + static_cast<int>(random() % 3) - 1, 1, 120);
            image += static_cast<char>(level);
            continue;
        }
        level = walk == Walk::Slow
                    ? std::clamp(level + static_cast<int>(random() % 17) - 8, 0x0100, 0x7800)
                    : std::clamp(level + static_cast<int>(random() % 3) * 256 - 256, 0x0100, 0x7800);
        image += static_cast<char>(level >> 8);
        image += static_cast<char>(walk == Walk::Slow ? level & 0xFF : random() % 256);
    }
    return image;
}

void Convert(benchmark::State& state, Converter convert, int32_t dataStart, const char* numberFormat,
             uint8_t flags, int width, Walk walk) {
    modGlobal = GlobalState{};
    const int16_t index = AddLogger(QStringLiteral("A1B2C3"));
    LoggerRecord& record = modGlobal.Loggers[static_cast<size_t>(index)];
    record.DataStart = dataStart;
    record.NumberFormat = QString::fromLatin1(numberFormat);
    record.EndMarker = std::string(2, kEndMarker);
    record.CalValues = {-0.3};
    const std::string image = FullImage(dataStart, flags, width, walk);
    clsConv conv;
    int events = 0;
    conv.ChangeWorkStatus = [&events](const QString&, int32_t, uint8_t) { ++events; };
    for (auto _ : state)
        benchmark::DoNotOptimize((conv.*convert)(index, image, false));
    const auto samples = static_cast<double>(record.SampleCount);
    state.counters["samples"] = samples;
    state.counters["ns_per_sample"] = benchmark::Counter(
        samples, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(Convert, Type15, &clsConv::Conv_15, 33, "0.0", 0x00, 1, Walk::Slow);
BENCHMARK_CAPTURE(Convert, Type30, &clsConv::Conv_30, 49, "0", 0x00, 1, Walk::Slow);
BENCHMARK_CAPTURE(Convert, Type40OneByte, &clsConv::Conv_40, 49, "0.0", 0x00, 1, Walk::Slow);
BENCHMARK_CAPTURE(Convert, Type40TwoByte, &clsConv::Conv_40, 49, "0.0", 0x01, 2, Walk::Slow);
BENCHMARK_CAPTURE(Convert, Type40TwoByteJumpy, &clsConv::Conv_40, 49, "0.0", 0x01, 2, Walk::Jumpy);

} // namespace
