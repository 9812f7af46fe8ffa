// A measurement file or a raw data file, opened from memory through the
// header, the body reader, the settings parser and the converter. The kind
// comes from the build (FUZZ_EXTENSION), so each has its own corpus.
#include "FuzzSupport.h"

#include "core/GlobalState.h"
#include "data/MainWindowHooks.h"
#include "data/MeasurementFile.h"
#include "data/MeasurementSource.h"
#include "data/clsFileWork.h"

#include <string>

namespace {

class QuietWindow : public MainWindowHooks {
public:
    void SetAutoUpdate(View, bool) override {}
    void RefreshGraph() override {}
    void CreateValue(int16_t Index) override {
        modGlobal.Loggers.at(static_cast<size_t>(Index)).LegendRow = 0;
    }
    void CheckLegendRow(int16_t) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ResetState();
    const QString path = QStringLiteral("/memory/file." FUZZ_EXTENSION);
    MemorySource source;
    source.Files[path] = std::string(fuzz::Text(data, size));
    QuietWindow window;
    clsFileWork work(window, source);
    QString result;
    work.OpenFile({path}, result);
    // A header the opener rewrote reads back as it was written.
    const std::string& after = source.Files[path];
    if (after != fuzz::Text(data, size) && !MeasurementFile::DecodeMv2Header(after))
        __builtin_trap();
    return 0;
}
