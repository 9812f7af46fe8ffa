// Reading a full 4.1 logger (64 KB, 12-byte blocks) from the simulator
// throttled to 115200 bit/s, over the serial transport and the IrDA library
// transport, against the line-rate limit of the bytes on the wire.
#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "core/SerialControl.h"
#include "core/ZoomTable.h"
#include "logger/clsLogger.h"
#include "platform/MessageBox.h"
#include "sim/LoggerSimulator.h"
#include "sim/TemperaturePattern.h"
#include "tests/platform/IrMediumFixture.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

constexpr uint32_t kLineRate = 115200;
constexpr uint8_t kFullKb = 64;
constexpr double kBitsPerByte = 10.0; // start, eight data bits, stop
constexpr double kBlockBytes = 12.0;
// The waits of a serial memory read: the silence that ends the transfer, then
// the progress run-out, one 10 ms tick per 600 nominal ms left of 200000.
constexpr double kSerialSilenceS = 2.0;
constexpr double kRunOutTotalS = 200.0;
constexpr double kRunOutStepS = 0.6;
constexpr double kTickS = 0.01;
constexpr int32_t kCheckStatus = 19;
constexpr int32_t kMemoryReadStatus = 6;

sim::SimLoggerSetup FullLogger() {
    sim::TemperaturePattern pattern;
    pattern.Samples = 40000; // more than fit: the memory is full, no end marker
    return sim::PatternLogger("7A0041", 4.1f, pattern, kFullKb);
}

void ReadFull(benchmark::State& state, ComType type) {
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
    clsLogger logger;
    LoggerReply reply;
    logger.ActionLogger(QStringLiteral("LgCo1"), reply, LoggerActionCode::Search);
    if (GetLastLoggerIndex() < 0) {
        state.SkipWithError("no logger found: the transport answers nothing in this build");
        return;
    }
    const double wireBytes = static_cast<double>(kFullKb) * 1024.0 / 8.0 * kBlockBytes;
    const double limitS = wireBytes * kBitsPerByte / kLineRate;
    const double runOutS = (kRunOutTotalS - limitS - kSerialSilenceS) / kRunOutStepS * kTickS;
    const double waitsS = serial ? kSerialSilenceS + runOutS : 0.0;
    double lastS = 0;
    std::chrono::steady_clock::time_point transferBegins;
    std::chrono::steady_clock::time_point checkBegins;
    // The memory read's first progress event begins the transfer, the block check's ends it.
    logger.ChangeWorkStatus = [&](const QString&, int32_t Status, uint8_t) {
        const auto markFirst = [](std::chrono::steady_clock::time_point& mark) {
            if (mark == std::chrono::steady_clock::time_point{})
                mark = std::chrono::steady_clock::now();
        };
        if (Status == kCheckStatus)
            markFirst(checkBegins);
        else if (Status == kMemoryReadStatus)
            markFirst(transferBegins);
    };
    double afterTransferS = 0;
    double beforeTransferS = 0;
    for (auto _ : state) {
        modGlobal.Loggers[0].Job = LoggerJob::JobReadOut;
        checkBegins = {};
        transferBegins = {};
        const auto begin = std::chrono::steady_clock::now();
        logger.ActionLogger(QString(), reply, LoggerActionCode::RunJobs);
        const auto end = std::chrono::steady_clock::now();
        lastS = std::chrono::duration<double>(end - begin).count();
        afterTransferS = std::chrono::duration<double>(end - checkBegins).count();
        beforeTransferS = std::chrono::duration<double>(transferBegins - begin).count();
        state.SetIterationTime(lastS);
        if (reply.Failed)
            state.SkipWithError("the read-out failed");
    }
    state.counters["line_limit_s"] = limitS;
    state.counters["specified_waits_s"] = waitsS;
    state.counters["after_transfer_s"] = afterTransferS;
    state.counters["before_transfer_s"] = beforeTransferS;
    state.counters["added_pct"] = (lastS - waitsS - limitS) / limitS * 100.0;
    if (serial) {
        mscComm().SetPortOpen(false);
        mscComm().SetDevicePath(QString());
    }
    modGlobal = GlobalState{};
}

void BM_ReadOutSerial(benchmark::State& state) {
    ReadFull(state, ComType::ComTypeIrAdapterRS232);
}
void BM_ReadOutIrDA(benchmark::State& state) {
    ReadFull(state, ComType::ComTypeIrDASocket);
}

BENCHMARK(BM_ReadOutSerial)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ReadOutIrDA)->Iterations(2)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
