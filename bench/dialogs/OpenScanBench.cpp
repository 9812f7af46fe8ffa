// The open dialog over a folder of 5,000 measurement files, offscreen: from the
// start of the first scan (its 500 ms timer left out) until the sorted list
// shows. Target: under 1 s.
#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "core/Mv2Header.h"
#include "ui/dialogs/frmOpen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kFiles = 5000;

// Each file is its own encoded header followed by the same 60-byte image. A file that cannot be
// opened is passed over here and shows up later as a wrong row count.
void WriteFolder(const QString& folder) {
    std::string image(60, '\0');
    image[9] = 0x01;
    image[10] = 0x02;
    image[11] = 0x2C;
    // The text is exactly 15 characters long, so the replacement keeps the image at 60 bytes.
    image.replace(16, 15, "Tank           ");
    const QDateTime start(QDate(2024, 3, 15), QTime(10, 30));
    for (int i = 0; i < kFiles; ++i) {
        // Ids stay six hex digits, from 100000 up to at most FFFFFE: i = 1 gives 101EEF. The
        // remainder wraps after 1986 files, so the ids do not simply rise with i.
        const QString id = QString::number(0x100000 + i * 7919 % 0xEFFFFF, 16).toUpper();
        // Starts lie one minute apart, so file 60 begins at 11:30; each measurement ends one day
        // after its start.
        const OleDate first = OleDate::FromDateTime(start.addSecs(i * 60));
        const std::string bytes =
            MeasurementFile::EncodeMv2Header(id, 4.1f, "\xD5\xD5", first, OleDate(first.Value() + 1)).value() + image;
        QFile file(QDir(folder).filePath(QStringLiteral("%1(%2).mv2").arg(id).arg(i)));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
}

void BM_OpenFolderOf5000(benchmark::State& state) {
    QTemporaryDir config;
    qputenv("MORVALE_CONFIG_DIR", config.path().toLocal8Bit());
    QTemporaryDir data;
    WriteFolder(data.path());
    ScopedLocale locale(QLocale(QLocale::German, QLocale::Germany));
    modGlobal = GlobalState{};
    modGlobal.LanguageBase = LanguageBases::German;
    modGlobal.RegistryBase = QStringLiteral("SOFTWARE\\VELK GmbH\\Morvale");
    // The dialog gets the folder through this global, not as an argument.
    modGlobal.AppMVLPath = data.path();
    modGlobal.DateFormat = QStringLiteral("dd.MM.yyyy");
    modGlobal.TimeFormat = QStringLiteral("HH:nn:ss");
    for (auto _ : state) {
        state.PauseTiming();
        // A new dialog for each pass, built and shown while the clock is paused.
        ui::frmOpen dialog;
        dialog.show();
        auto* timer = dialog.findChild<QTimer*>(QStringLiteral("tmrStart"));
        auto* list = dialog.findChild<QTreeWidget*>(QStringLiteral("lstInfo"));
        state.ResumeTiming();
        // An interval of 0 replaces the timer's own, so the scan starts with the next round of
        // events.
        timer->start(0);
        // The scan needs this thread's events to be processed. The list counts as visible only if
        // the dialog is shown too, hence show() above.
        while (!list->isVisible())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        state.PauseTiming();
        // A short list would give a flattering time, so it fails the run instead.
        if (list->topLevelItemCount() != kFiles)
            state.SkipWithError("not every file listed");
        dialog.close();
        state.ResumeTiming();
    }
    modGlobal = GlobalState{};
}

// Three fixed passes over one folder, which is written once before the loop.
BENCHMARK(BM_OpenFolderOf5000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// The Qt platform is set before QApplication reads it, and a value already in the environment is
// kept.
int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Takes Qt's own arguments out of argv before the benchmark library parses the rest.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
