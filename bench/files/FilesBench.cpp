// Opening 1,000 measurement files of a full 4.1 logger each, against
// converting the same memory images without the file layer.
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

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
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

void BM_OpenFiles(benchmark::State& state) {
    static Fixture fixture;
    platform::VirtualClock clock;
    platform::ScopedClock scoped(clock);
    NoWindow window;
    double files = 0, memory = 0;
    for (auto _ : state) {
        Fresh();
        const auto start = std::chrono::steady_clock::now();
        ConvertInMemory(fixture.image);
        const auto converted = std::chrono::steady_clock::now();
        Fresh();
        const auto emptied = std::chrono::steady_clock::now();
        clsFileWork work(window);
        QString result;
        work.OpenFile(fixture.paths, result);
        const auto opened = std::chrono::steady_clock::now();
        if (result != QStringLiteral("True") || GetLastLoggerIndex() != kFiles - 1)
            std::abort();
        memory += Seconds(converted - start);
        files += Seconds(opened - emptied);
    }
    Fresh();
    state.counters["files_per_second"] = kFiles * static_cast<double>(state.iterations()) / files;
    state.counters["in_memory_per_second"] = kFiles * static_cast<double>(state.iterations()) / memory;
    state.counters["file_layer_overhead_percent"] = 100.0 * (files / memory - 1.0);
}

BENCHMARK(BM_OpenFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
