// Reading a full 4.1 logger (64 KB, 12-byte blocks) from the simulator
// throttled to 115200 bit/s, over the serial transport and the IrDA library
// transport, against the line-rate limit of the bytes on the wire; the serial
// route's time split into transfer and the waits its transport takes by rule.
#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "core/SerialControl.h"
#include "core/ZoomTable.h"
#include "logger/clsLogger.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "sim/LoggerSimulator.h"
#include "sim/TemperaturePattern.h"
#include "tests/platform/IrMediumFixture.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kLineRate = 115200;
constexpr uint8_t kFullKb = 64;
constexpr double kBitsPerByte = 10.0; // start, eight data bits, stop
constexpr double kBlockBytes = 12.0;
// The transport's rules for a serial memory read: a poll every 20 ms while the
// bytes come, the transfer over after 2 s of silence (100 empty polls), then
// the progress run-out in 10 ms ticks.
constexpr int kSilencePolls = 100;
constexpr int64_t kTransferPollTicks = 2;
constexpr int32_t kCheckStatus = 19;
constexpr int32_t kMemoryReadStatus = 6;

using Moment = std::chrono::steady_clock::time_point;

double Seconds(Moment from, Moment to) {
    return std::chrono::duration<double>(to - from).count();
}

// The system clock, counting the 10 ms ticks waited, so that the progress
// events of a memory read tell its phases apart.
class TickCountingClock final : public platform::Clock {
public:
    std::chrono::milliseconds Elapsed() override { return system_.Elapsed(); }
    QDateTime Now() override { return system_.Now(); }
    void Sleep(std::chrono::milliseconds duration) override {
        if (duration.count() > 0)
            ++ticks_;
        system_.Sleep(duration);
    }
    void ProcessEvents() override { system_.ProcessEvents(); }
    int64_t Ticks() const { return ticks_; }

private:
    platform::SystemClock system_;
    std::atomic<int64_t> ticks_{0};
};

struct ReadEvent {
    Moment at;
    int64_t ticks; // ticks waited since the previous event
};

// One read-out's time in parts, in seconds.
struct Split {
    double transfer = 0; // first byte to last byte seen
    double silence = 0;  // the silence that ends the transfer, by rule
    double runOut = 0;   // the progress run-out, by rule
    double rest = 0;
};

// The memory read's events: request polls one tick apart, transfer polls two,
// the first run-out step none after the last transfer poll. Empty when the
// events do not show that pattern (the IrDA library route has no such polls).
std::optional<Split> SplitSerialRead(const std::vector<ReadEvent>& events, Moment begin, Moment checkBegins,
                                     Moment end) {
    for (size_t r = 2; r < events.size(); ++r) {
        if (events[r].ticks != 0 || events[r - 1].ticks != kTransferPollTicks)
            continue;
        size_t firstPoll = r - 1;
        while (firstPoll > 1 && events[firstPoll - 1].ticks == kTransferPollTicks)
            --firstPoll;
        if (r - firstPoll <= kSilencePolls)
            return std::nullopt;
        const Moment firstByte = events[firstPoll - 1].at;
        const Moment lastByte = events[r - 1 - kSilencePolls].at;
        const Moment silenceEnds = events[r - 1].at;
        Split split;
        split.transfer = Seconds(firstByte, lastByte);
        split.silence = Seconds(lastByte, silenceEnds);
        split.runOut = Seconds(silenceEnds, checkBegins);
        split.rest = Seconds(begin, end) - split.transfer - split.silence - split.runOut;
        return split;
    }
    return std::nullopt;
}

// The figures of each route, for the closing summary.
struct RouteFigures {
    double totalS = 0;
    double limitS = 0;
    std::optional<Split> split;
};

std::map<std::string, RouteFigures>& Figures() {
    static std::map<std::string, RouteFigures> figures;
    return figures;
}

// The time the bytes of a full memory take on the line, nothing else.
double LineLimitS() {
    const double wireBytes = static_cast<double>(kFullKb) * 1024.0 / 8.0 * kBlockBytes;
    return wireBytes * kBitsPerByte / kLineRate;
}

sim::SimLoggerSetup FullLogger() {
    sim::TemperaturePattern pattern;
    pattern.Samples = 40000; // more than fit: the memory is full, no end marker
    return sim::PatternLogger("7A0041", 4.1f, pattern, kFullKb);
}

void ReadFull(benchmark::State& state, ComType type, const std::string& route) {
    platform::SetMessageBoxHandler([](const platform::MessageRequest&) { return 1; });
    ::setenv("MORVALE_IRDA_LIBRARY", MORVALE_BENCH_IRDA_LIBRARY, 1);
    QTemporaryDir temp;
    ScopedIrMedium medium;
    modGlobal = GlobalState{};
    modGlobal.ZoomTable = DefaultZoomTable();
    modGlobal.AppTempPath = temp.path();
    modGlobal.AppMVLPath = temp.path();
    modGlobal.ComSettings.Type = static_cast<int32_t>(type);
    const bool serial = type != ComType::ComTypeIrDASocket;
    sim::LoggerSimulator simulator(sim::SimSettings{kLineRate, 1, medium.Folder()});
    if (serial)
        simulator.AddLineLogger(FullLogger());
    else
        simulator.AddInfraredLogger(FullLogger());
    if (!simulator.Start()) {
        state.SkipWithError(simulator.Error().c_str());
        return;
    }
    if (serial)
        mscComm().SetDevicePath(QString::fromStdString(simulator.LinePath()));
    TickCountingClock clock;
    platform::ScopedClock scopedClock(clock);
    clsLogger logger;
    LoggerReply reply;
    logger.ActionLogger(QStringLiteral("LgCo1"), reply, LoggerActionCode::Search);
    if (GetLastLoggerIndex() < 0) {
        state.SkipWithError("no logger found: the transport answers nothing in this build");
        return;
    }
    const double limitS = LineLimitS();
    std::vector<ReadEvent> reads;
    int64_t ticksSeen = 0;
    Moment checkBegins;
    // The memory read's progress events mark its phases; the block check's first ends it.
    logger.ChangeWorkStatus = [&](const QString&, int32_t Status, uint8_t) {
        const int64_t ticks = clock.Ticks();
        if (Status == kCheckStatus && checkBegins == Moment{})
            checkBegins = std::chrono::steady_clock::now();
        else if (Status == kMemoryReadStatus)
            reads.push_back({std::chrono::steady_clock::now(), ticks - ticksSeen});
        ticksSeen = ticks;
    };
    RouteFigures figures;
    Split sum;
    for (auto _ : state) {
        modGlobal.Loggers[0].Job = LoggerJob::JobReadOut;
        reads.clear();
        checkBegins = {};
        ticksSeen = clock.Ticks();
        const Moment begin = std::chrono::steady_clock::now();
        logger.ActionLogger(QString(), reply, LoggerActionCode::RunJobs);
        const Moment end = std::chrono::steady_clock::now();
        const double totalS = Seconds(begin, end);
        state.SetIterationTime(totalS);
        figures.totalS += totalS / static_cast<double>(state.max_iterations);
        if (reply.Failed)
            state.SkipWithError("the read-out failed");
        std::optional<Split> split = SplitSerialRead(reads, begin, checkBegins, end);
        if (!serial && !reads.empty() && checkBegins != Moment{}) {
            // No waits by rule: everything from the first progress event to the check is transfer.
            split = Split{Seconds(reads.front().at, checkBegins), 0, 0, 0};
            split->rest = totalS - split->transfer;
        }
        if (!split)
            continue;
        const double share = 1.0 / static_cast<double>(state.max_iterations);
        sum.transfer += split->transfer * share;
        sum.silence += split->silence * share;
        sum.runOut += split->runOut * share;
        sum.rest += split->rest * share;
        figures.split = sum;
    }
    figures.limitS = limitS;
    state.counters["line_limit_s"] = limitS;
    if (figures.split) {
        state.counters["transfer_s"] = figures.split->transfer;
        state.counters["transfer_per_limit"] = figures.split->transfer / limitS;
        state.counters["rule_waits_s"] = figures.split->silence + figures.split->runOut;
        state.counters["rest_s"] = figures.split->rest;
    }
    Figures()[route] = figures;
    if (serial) {
        mscComm().SetPortOpen(false);
        mscComm().SetDevicePath(QString());
    }
    modGlobal = GlobalState{};
}

void BM_ReadOutSerial(benchmark::State& state) {
    ReadFull(state, ComType::ComTypeIrAdapterRS232, "serial");
}
void BM_ReadOutIrDA(benchmark::State& state) {
    ReadFull(state, ComType::ComTypeIrDASocket, "IrDA library");
}

BENCHMARK(BM_ReadOutSerial)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ReadOutIrDA)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

void PrintSummary() {
    std::printf("\nfull read-out, %u KB at %u bit/s (line limit of the bytes on the wire: %.2f s):\n",
                kFullKb, kLineRate, LineLimitS());
    for (const auto& [route, figures] : Figures()) {
        std::printf("  %-13s %6.2f s in all", route.c_str(), figures.totalS);
        if (!figures.split) {
            std::printf(" (no split: the progress events do not show the phases)\n");
            continue;
        }
        const Split& split = *figures.split;
        std::printf(": transfer %.2f s (%.3f of the line limit), waits by rule %.2f s "
                    "(silence %.2f s, progress run-out %.2f s), rest %.2f s\n",
                    split.transfer, split.transfer / figures.limitS, split.silence + split.runOut,
                    split.silence, split.runOut, split.rest);
    }
    std::printf(
        "  The simulator paces its replies at the line rate: a transfer near 1.0 of the line limit is\n"
        "  the floor the simulator sets, not an achievement of the transport. The waits by rule are\n"
        "  the transport's own: the silence that ends a transfer and the run-out of its progress bar.\n");
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    return 0;
}
