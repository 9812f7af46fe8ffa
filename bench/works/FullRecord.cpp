/*
 * Builds the synthetic record the benchmarks work on, replacing the whole of modGlobal, so a
 * caller must set its own global settings after the call.
 */
#include "FullRecord.h"

#include "core/GlobalState.h"
#include "core/LoggerTable.h"

int16_t AddFullRecord(int32_t samples) {
    modGlobal = GlobalState{};
    modGlobal.DateFormat = QStringLiteral("dd.MM.yyyy");
    const int16_t index = AddLogger(QStringLiteral("A1B2C3"));
    LoggerRecord& r = modGlobal.Loggers[static_cast<size_t>(index)];
    r.Source = RecordSource::SourceFile;
    r.LoggerVersion = 4.1f;
    r.NumberFormat = QStringLiteral("0.0");
    r.Unit = QStringLiteral("°C");
    r.SampleCount = samples;
    const double start = OleDate::FromDateTime(QDate(2024, 3, 15), QTime(10, 30)).Value();
    for (int32_t k = 0; k < samples; ++k) {
        // Computed from the start each time, not added to the previous time, so rounding errors do
        // not build up.
        r.Series.Times.push_back(OleDate(start + k * 60.0 / OleDate::SecondsPerDay));
        // Runs from 20.0 to 38.0 in half steps, then starts again at sample 37.
        r.Series.Values.push_back(20.0 + (k % 37) * 0.5);
    }
    return index;
}
