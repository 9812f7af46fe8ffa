// Exporting a data set as text: the largest a logger holds (65520 samples,
// target under 0.25 s, which an event pass or a flush per row would miss) and
// a 1,000,000-sample record for scale; reports ms per export.
#include "FullRecord.h"

#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "ui/works/ExportData.h"
#include "ui/works/ExportPeriod.h"

#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

class WholeRecording : public ExportPeriod {
public:
    OleDate dtpFrom() const override { return OleDate(0.0); }
    OleDate dtpTo() const override { return OleDate(2958465.0); }
};

void Export(benchmark::State& state) {
    const auto samples = static_cast<int32_t>(state.range(0));
    ScopedLocale locale(QLocale(QLocale::German, QLocale::Germany));
    const int16_t index = AddFullRecord(samples);
    modGlobal.LanguageBase = 100;
    modGlobal.TimeFormat = QStringLiteral("HH:nn:ss");
    QTemporaryDir folder;
    LoggerRecord& r = modGlobal.Loggers[static_cast<size_t>(index)];
    r.SampleInterval = OleDate::FromSeconds(60);
    r.DataFile = folder.filePath(QStringLiteral("A1B2C3(150324103000).mv2"));
    QFile source(r.DataFile);
    source.open(QIODevice::WriteOnly);
    source.close();
    r.SeriesX.Values = {20.0};
    r.SeriesY.Values = {38.0};
    const WholeRecording period;
    const LoadedExportPeriod loaded(period);
    QLabel status;
    QProgressBar bar;
    const ExportRequest request{
        index, QStringLiteral("ASCII"), {folder.filePath(QStringLiteral("export.txt"))}};
    for (auto _ : state)
        ExportData(request, status, bar);
    modGlobal = GlobalState{};
}

BENCHMARK(Export)->Arg(65520)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
