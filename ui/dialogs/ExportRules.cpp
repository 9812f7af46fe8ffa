/*
 * Decides what an export may offer and corrects what was entered: the loggers to list, their type
 * labels, the period, the suggested file name and the filter. The functions keep no state; the
 * list and the ZAV switch are read afresh from the logger table and the registry at each call.
 */
#include "ExportRules.h"

#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "core/LoggerTypes.h"
#include "core/clsRegistry.h"
#include "ui/works/Mv2Export.h"

using namespace Qt::StringLiterals;

namespace ui {

namespace {

constexpr int32_t kExcel = 241;
constexpr int32_t kText = 399;
constexpr int32_t kMeasurementFile = 9160;

} // namespace

std::vector<ExportEntry> ExportEntries() {
    std::vector<ExportEntry> entries;
    for (int16_t i = 0; i <= GetLastLoggerIndex(); ++i) {
        const LoggerRecord& r = modGlobal.Loggers.at(static_cast<size_t>(i));
        // The sample count must also fit the stored times, so that reading that many of them stays
        // inside the series.
        const bool loaded = r.Source == RecordSource::SourceFile || r.State == LoggerState::StateRead;
        if (!loaded || r.SampleCount < 1 || static_cast<size_t>(r.SampleCount) > r.Series.Times.size())
            continue;
        entries.push_back({r.LoggerName.isEmpty() ? r.LoggerID : r.LoggerName + u" ("_s + r.LoggerID + u')', i});
    }
    return entries;
}

QString ExportTypeLabel(float code) {
    const int32_t label = TypeLabelId(code);
    // Six digits hide the error of widening the float: 4.1f shows as 4.1.
    return label != 0 ? LangText(label) : QString::number(static_cast<double>(code), 'g', 6);
}

bool OffersMeasurementFile(float code) {
    return code != LoggerType::V90 && ExportsAsMeasurementFile(code);
}

// The limit is applied before the comparison. With samples from day 10 and an end of 20, a start
// of 5 becomes 10, while 25 gives lastStart, which is returned unchecked.
OleDate KeptStart(OleDate start, OleDate firstSample, OleDate end, OleDate lastStart) {
    if (start < firstSample)
        start = firstSample;
    return start >= end ? lastStart : start;
}

OleDate KeptEnd(OleDate end, OleDate lastSample, OleDate start, OleDate lastEnd) {
    if (end > lastSample)
        end = lastSample;
    return end <= start ? lastEnd : end;
}

QString DefaultExportName(ExportFormat format, bool zav, const QString& entryText, const QString& loggerName,
                          const QDate& periodEnd) {
    QString name;
    if (format == ExportFormat::MeasurementFile)
        name = entryText + u".mv2"_s;
    else if (zav)
        name = loggerName + u'_' + periodEnd.toString(u"yyMMdd"_s) + u".txt"_s;
    else
        name = entryText + u".xls"_s;
    // Without a separator both searches give -1, so the whole name is kept; "A/B (12).xls" becomes
    // "B (12).xls".
    const qsizetype separator = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    return name.mid(separator + 1);
}

QString ExportFilter(ExportFormat format, bool zav) {
    if (format == ExportFormat::MeasurementFile)
        return LangText(kMeasurementFile) + u" (*.mv2)"_s;
    return zav ? LangText(kText) + u" (*.txt)"_s : LangText(kExcel) + u" (*.xls)"_s;
}

bool ZavOn() {
    bool found = false;
    return clsRegistry().RegDWord(RegistryRoot::LocalMachine, modGlobal.RegistryBase, u"ZAV"_s, found) != 0;
}

} // namespace ui
