// Reading full 4.1 loggers (64 KB, 12-byte blocks) from the simulator throttled
// to 115200 bit/s against the line-rate limit of the bytes on the wire: one
// logger behind the RS232 adapter, one behind the USB adapter at 115200 baud,
// two on one RS485 bus, and one over the IrDA library transport; each serial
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

#include <algorithm>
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
    int32_t status;
};

// A serial transport's rules for a memory read: a poll every TransferTicks
// while the bytes come, the transfer over after SilencePolls empty polls,
// then the progress run-out in 10 ms ticks.
struct ReadRules {
    int64_t TransferTicks;
    std::size_t SilencePolls;
};
constexpr ReadRules kAdapterRules{2, 100}; // RS232 and USB adapters: 20 ms polls, 2 s of silence
constexpr ReadRules kRs485Rules{20, 20};   // RS485 bus: 200 ms polls, 4 s of silence

// One route: its transport type, its adapter and its loggers.
struct Route {
    std::string Name;
    ComType Type;
    sim::LineAdapterKind Adapter;
    std::vector<std::string> Loggers;
    ReadRules Rules;
};

// One read-out's time in parts, in seconds.
struct Split {
    double transfer = 0; // first byte to last byte seen
    double silence = 0;  // the silence that ends the transfer, by rule
    double runOut = 0;   // the progress run-out, by rule
    double rest = 0;
};

// The memory reads' events: request polls, transfer polls Rules.TransferTicks
// apart, the first run-out step none after the last transfer poll, and the
// block check's first event after the run-out. Each read's parts are added up;
// empty when no read shows that pattern (the IrDA library route has no such polls).
std::optional<Split> SplitSerialReads(const std::vector<ReadEvent>& events, const ReadRules& rules,
                                      Moment begin, Moment end) {
    std::optional<Split> sum;
    for (std::size_t r = 2; r < events.size(); ++r) {
        if (events[r].ticks != 0 || events[r - 1].ticks != rules.TransferTicks ||
            events[r].status == kCheckStatus || events[r - 1].status == kCheckStatus)
            continue;
        std::size_t firstPoll = r - 1;
        while (firstPoll > 1 && events[firstPoll - 1].ticks == rules.TransferTicks)
            --firstPoll;
        if (r - firstPoll <= rules.SilencePolls)
            return std::nullopt;
        std::size_t check = r;
        while (check < events.size() && events[check].status != kCheckStatus)
            ++check;
        if (check == events.size())
            return std::nullopt;
        const Moment firstByte = events[firstPoll - 1].at;
        const Moment lastByte = events[r - 1 - rules.SilencePolls].at;
        const Moment silenceEnds = events[r - 1].at;
        if (!sum)
            sum = Split{};
        sum->transfer += Seconds(firstByte, lastByte);
        sum->silence += Seconds(lastByte, silenceEnds);
        sum->runOut += Seconds(silenceEnds, events[check].at);
        r = check;
    }
    if (sum)
        sum->rest = Seconds(begin, end) - sum->transfer - sum->silence - sum->runOut;
    return sum;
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

// The time the bytes of Loggers full memories take on the line, nothing else.
double LineLimitS(std::size_t Loggers) {
    const double wireBytes = static_cast<double>(kFullKb) * 1024.0 / 8.0 * kBlockBytes;
    return static_cast<double>(Loggers) * wireBytes * kBitsPerByte / kLineRate;
}

sim::SimLoggerSetup FullLogger(const std::string& id) {
    sim::TemperaturePattern pattern;
    pattern.Samples = 40000; // more than fit: the memory is full, no end marker
    return sim::PatternLogger(id, 4.1f, pattern, kFullKb);
}

void ReadFull(benchmark::State& state, const Route& route) {
    platform::SetMessageBoxHandler([](const platform::MessageRequest&) { return 1; });
    ::setenv("MORVALE_IRDA_LIBRARY", MORVALE_BENCH_IRDA_LIBRARY, 1);
    QTemporaryDir temp;
    ScopedIrMedium medium;
    modGlobal = GlobalState{};
    modGlobal.ZoomTable = DefaultZoomTable();
    modGlobal.AppTempPath = temp.path();
    modGlobal.AppMVLPath = temp.path();
    modGlobal.ComSettings.Type = static_cast<int32_t>(route.Type);
    const bool serial = route.Type != ComType::ComTypeIrDASocket;
    sim::LoggerSimulator simulator(sim::SimSettings{kLineRate, 1, medium.Folder()});
    sim::LineAdapter adapter;
    adapter.Kind = route.Adapter;
    for (const std::string& id : route.Loggers) {
        adapter.BaudByLogger[id] = kLineRate;
        if (serial)
            simulator.AddLineLogger(FullLogger(id));
        else
            simulator.AddInfraredLogger(FullLogger(id));
    }
    simulator.SetLineAdapter(adapter);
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
    logger.ActionLogger(QStringLiteral("LgCo%1").arg(route.Loggers.size()), reply, LoggerActionCode::Search);
    if (GetLastLoggerIndex() + 1 != static_cast<int16_t>(route.Loggers.size())) {
        state.SkipWithError("not every logger found: the transport answers nothing in this build");
        return;
    }
    const double limitS = LineLimitS(route.Loggers.size());
    std::vector<ReadEvent> reads;
    int64_t ticksSeen = 0;
    // The memory reads' progress events mark their phases; the block check's first ends each.
    logger.ChangeWorkStatus = [&](const QString&, int32_t Status, uint8_t) {
        const int64_t ticks = clock.Ticks();
        if (Status == kMemoryReadStatus ||
            (Status == kCheckStatus && (reads.empty() || reads.back().status != kCheckStatus)))
            reads.push_back({std::chrono::steady_clock::now(), ticks - ticksSeen, Status});
        ticksSeen = ticks;
    };
    RouteFigures figures;
    Split sum;
    for (auto _ : state) {
        for (LoggerRecord& r : modGlobal.Loggers)
            r.Job = LoggerJob::JobReadOut;
        reads.clear();
        ticksSeen = clock.Ticks();
        const Moment begin = std::chrono::steady_clock::now();
        logger.ActionLogger(QString(), reply, LoggerActionCode::RunJobs);
        const Moment end = std::chrono::steady_clock::now();
        const double totalS = Seconds(begin, end);
        state.SetIterationTime(totalS);
        figures.totalS += totalS / static_cast<double>(state.max_iterations);
        if (reply.Failed)
            state.SkipWithError("the read-out failed");
        std::optional<Split> split = SplitSerialReads(reads, route.Rules, begin, end);
        const auto check = std::find_if(reads.begin(), reads.end(),
                                        [](const ReadEvent& e) { return e.status == kCheckStatus; });
        if (!serial && !reads.empty() && check != reads.end()) {
            // No waits by rule: everything from the first progress event to the check is transfer.
            split = Split{Seconds(reads.front().at, check->at), 0, 0, 0};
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
    state.counters["total_per_limit"] = figures.totalS / limitS;
    if (figures.split) {
        state.counters["transfer_s"] = figures.split->transfer;
        state.counters["transfer_per_limit"] = figures.split->transfer / limitS;
        state.counters["rule_waits_s"] = figures.split->silence + figures.split->runOut;
        state.counters["rest_s"] = figures.split->rest;
    }
    Figures()[route.Name] = figures;
    if (serial) {
        mscComm().SetPortOpen(false);
        mscComm().SetDevicePath(QString());
    }
    modGlobal = GlobalState{};
}

void BM_ReadOutRs232(benchmark::State& state) {
    ReadFull(state, {"RS232 adapter",
                     ComType::ComTypeIrAdapterRS232,
                     sim::LineAdapterKind::Direct,
                     {"7A0041"},
                     kAdapterRules});
}
void BM_ReadOutUsb(benchmark::State& state) {
    ReadFull(state, {"USB adapter",
                     ComType::ComTypeIrAdapterUSB,
                     sim::LineAdapterKind::UsbInfrared,
                     {"7A0041"},
                     kAdapterRules});
}
void BM_ReadOutRs485TwoLoggers(benchmark::State& state) {
    ReadFull(state, {"RS485 bus, 2",
                     ComType::ComTypeRS485,
                     sim::LineAdapterKind::Rs485,
                     {"7A0041", "7A0042"},
                     kRs485Rules});
}
void BM_ReadOutIrDA(benchmark::State& state) {
    ReadFull(state, {"IrDA library",
                     ComType::ComTypeIrDASocket,
                     sim::LineAdapterKind::Direct,
                     {"7A0041"},
                     kAdapterRules});
}

BENCHMARK(BM_ReadOutRs232)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ReadOutUsb)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ReadOutRs485TwoLoggers)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ReadOutIrDA)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

void PrintSummary() {
    std::printf(
        "\nfull read-outs, %u KB a logger at %u bit/s, against the line limit of the bytes on the wire:\n",
        kFullKb, kLineRate);
    for (const auto& [route, figures] : Figures()) {
        std::printf("  %-13s %6.2f s in all, %.3f of the line limit (%.2f s)", route.c_str(), figures.totalS,
                    figures.totalS / figures.limitS, figures.limitS);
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
        "  the transport's own: the silence that ends a transfer and the run-out of its progress bar.\n"
        "  The RS485 bus holds two loggers, both read: its figures are the sums of the two read-outs.\n");
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    return 0;
}
