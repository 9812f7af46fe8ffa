// Opening 1,000 measurement files of a full 4.1 logger each, against
// converting the same memory images without the file layer: median, fastest
// and slowest of several runs of each. Either route fills a gigabyte of fresh
// series, so much of both times is the system handing out zeroed memory.
#include "comm/clsCRC.h"
#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "core/ZoomTable.h"
#include "data/FileSettings.h"
#include "data/MainWindowHooks.h"
#include "data/MeasurementFile.h"
#include "data/clsConv.h"
#include "data/clsFileWork.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int kFiles = 1000;
constexpr size_t kFullMemory = 65520;
constexpr int32_t kDataStart = 49;
constexpr char kMarker = static_cast<char>(0xA0);

class NoWindow : public MainWindowHooks {
public:
    void SetAutoUpdate(View, bool) override {}
    void RefreshGraph() override {}
    void CreateValue(int16_t) override {}
    void CheckLegendRow(int16_t) override {}
};

// A full 4.1 memory: header, settings block, one-byte samples of a slow daily
// curve in half degrees, the end marker at the last byte.
std::string FullImage() {
    std::string image(kDataStart - 1, '\0');
    const char header[] = {0x15, 0x03, 0x24, 0x10, 0x30, 0x00, 1, 1, 0, 1, 1, 60};
    image.replace(0, sizeof header, header, sizeof header);
    const std::string settings("\0\0\1", 3);
    image.replace(0x26, 5, settings + clsCRC().GetCRC(settings));
    for (size_t k = 0; image.size() < kFullMemory - 1; ++k)
        image += static_cast<char>(40 + std::lround(20 * std::sin(static_cast<double>(k) / 1440.0)));
    return image + kMarker;
}

struct Fixture {
    Fixture() {
        platform::SetMessageBoxHandler([](const platform::MessageRequest&) { return 1; });
        image = FullImage();
        const auto header =
            MeasurementFile::EncodeMv2Header(QStringLiteral("A1B2C3"), 4.1f, std::string(1, kMarker) + '\0',
                                             OleDate::FromDateTime(QDate(2024, 3, 15), QTime(10, 30)),
                                             OleDate::FromDateTime(QDate(2024, 4, 30), QTime(10, 0)));
        const QByteArray bytes = QByteArray::fromStdString(*header + image);
        for (int i = 0; i < kFiles; ++i) {
            paths.push_back(folder.filePath(QStringLiteral("A1B2C3(%1).mv2").arg(i)));
            QFile file(paths.back());
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                std::abort();
        }
    }
    QTemporaryDir folder;
    std::string image;
    std::vector<QString> paths;
};

void Fresh() {
    modGlobal = GlobalState{};
    modGlobal.ZoomTable = DefaultZoomTable();
}

// The same steps as opening, from the images in memory.
void ConvertInMemory(const std::string& image) {
    clsConv conv;
    for (int i = 0; i < kFiles; ++i) {
        const int16_t index = AddLogger(QStringLiteral("A1B2C3"));
        LoggerRecord& record = modGlobal.Loggers[static_cast<size_t>(index)];
        record.LoggerVersion = 4.1f;
        record.CalValues.assign(2, 0.0);
        record.DataStart = kDataStart;
        record.NumberFormat = QStringLiteral("0.0");
        record.Decimals = 1;
        record.EndMarker = std::string(1, kMarker) + '\0';
        if (!FileSettings::FileSettings_40(record, image) || !conv.Conv_40(index, image, false))
            std::abort();
    }
}

void OpenFiles(const std::vector<QString>& paths) {
    NoWindow window;
    clsFileWork work(window);
    QString result;
    work.OpenFile(paths, result);
    if (result != QStringLiteral("True") || GetLastLoggerIndex() != kFiles - 1)
        std::abort();
}

// Milliseconds of one route from empty tables; emptying them again (freeing a
// gigabyte) is left out of the time.
template <class Route> double TimedMs(Route route) {
    Fresh();
    const auto start = std::chrono::steady_clock::now();
    route();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    Fresh();
    return elapsed.count();
}

// Reports the median, the fastest and the slowest run; returns the median.
double ReportSpread(benchmark::State& state, const std::string& route, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    state.counters[route + "_ms_median"] = median;
    state.counters[route + "_ms_min"] = ms.front();
    state.counters[route + "_ms_max"] = ms.back();
    return median;
}

// Both routes in turn, so that a change of load hits both; once untimed first,
// so that neither pays for the warm-up of the other.
void BM_OpenFiles(benchmark::State& state) {
    static Fixture fixture;
    platform::VirtualClock clock;
    platform::ScopedClock scoped(clock);
    const auto inMemory = [&] { ConvertInMemory(fixture.image); };
    const auto fromFiles = [&] { OpenFiles(fixture.paths); };
    TimedMs(inMemory);
    TimedMs(fromFiles);
    std::vector<double> memory, files;
    for (auto _ : state) {
        memory.push_back(TimedMs(inMemory));
        files.push_back(TimedMs(fromFiles));
        state.SetIterationTime((memory.back() + files.back()) / 1000.0);
    }
    const double filesMedian = ReportSpread(state, "files", files);
    const double memoryMedian = ReportSpread(state, "in_memory", memory);
    state.counters["files_per_second"] = kFiles * 1000.0 / filesMedian;
    state.counters["file_layer_overhead_percent"] = 100.0 * (filesMedian / memoryMedian - 1.0);
}

BENCHMARK(BM_OpenFiles)->Unit(benchmark::kMillisecond)->Iterations(11)->UseManualTime();

} // namespace
