/*
 * Exports one logger record for the period of the loaded export dialog. Run does the work inside
 * the trap of ExportData, so a RuntimeError thrown at any depth ends the run with the error box
 * rather than reaching the caller. It settles everything that can refuse the export first, then
 * hands the record and the period to the text or the measurement-file writer. Cancel and progress
 * belong to those writers.
 */
#include "ExportData.h"

#include "ExportDestination.h"
#include "ExportPeriod.h"
#include "Mv2Export.h"
#include "TextExportHead.h"
#include "TextExportRows.h"
#include "WorkStatusCaptions.h"

#include "core/ErrorBox.h"
#include "core/GlobalState.h"
#include "core/Windows1252.h"
#include "core/clsRegistry.h"
#include "platform/MessageBox.h"

#include <QFileInfo>
#include <QIODevice>
#include <QLabel>

#include <string>

using platform::MsgBoxStyle::Critical;

namespace {

constexpr int32_t kSourceMissing = 240;
constexpr int32_t kSameFile = 243;

void Show(const QString& text, int32_t style) {
    platform::ShowMessageBox(text, style, modGlobal.AppTitle);
}

// The machine-wide switch "ZAV" puts a blank between the date and the time of each row.
QChar DateTimeSeparator() {
    bool found = false;
    const bool zav = clsRegistry().RegDWord(RegistryRoot::LocalMachine, modGlobal.RegistryBase,
                                            QStringLiteral("ZAV"), found) != 0;
    return zav ? QChar(u' ') : QChar(u'\t');
}

struct Period {
    OleDate From;
    OleDate To;
};

// A missing dialog becomes a RuntimeError here, because Current() gives nullptr while no period is
// registered.
Period ReadPeriod() {
    const ExportPeriod* period = LoadedExportPeriod::Current();
    if (!period)
        throw RuntimeError(ErrorNumber::InvalidCall, "No export period: the export dialog is not loaded");
    return {period->dtpFrom(), period->dtpTo()};
}

void ExportText(const QString& destination, const LoggerRecord& record, const Period& period, QChar separator,
                QLabel& lblText, QProgressBar& pgbWorks) {
    lblText.setText(ExportingCaption());
    using ExportDestination::Outcome;
    // The name is tested twice: here before any row is produced, and again by Write, since a file
    // of that name can appear while the rows are written.
    if (ExportDestination::Prepare(destination) == Outcome::NameTaken) {
        ExportDestination::ShowNameTaken(destination);
        return;
    }
    // Head and rows go through one callback, so an exception from either leaves the earlier
    // destination as it was.
    const Outcome outcome = ExportDestination::Write(destination, [&](QIODevice& out) {
        ExportDestination::WriteAll(out, ToWindows1252(TextExportHead(record)));
        WriteTextExportRows(out, record, period.From, period.To, separator, pgbWorks);
    });
    if (outcome == Outcome::NameTaken)
        ExportDestination::ShowNameTaken(destination);
}

void Run(const ExportRequest& request, QLabel& lblText, QProgressBar& pgbWorks) {
    const QChar separator = DateTimeSeparator();
    const int16_t index = request.LoggerArrayPosition;
    // This test must come before front() and the indexing below, which are undefined for an empty
    // list or an index out of range.
    if (request.SetFileName.empty() || index < 0 || static_cast<size_t>(index) >= modGlobal.Loggers.size())
        throw RuntimeError(ErrorNumber::SubscriptOutOfRange, "Subscript out of range");
    const QString destination = request.SetFileName.front();
    // A copy: the UI's events during the export may change the table.
    const LoggerRecord record = modGlobal.Loggers[static_cast<size_t>(index)];
    // Compared before any writing, as the export would otherwise replace the data it is cut from.
    if (ExportDestination::NamesFile(destination, record.DataFile)) {
        Show(LangText(kSameFile), Critical);
        return;
    }
    // isFile() is false for a folder too, so a data path that names one is refused like a missing
    // file.
    if (!QFileInfo(record.DataFile).isFile()) {
        Show(LangText(kSourceMissing), Critical);
        return;
    }
    // Read only after both checks, so their messages appear even when no period is registered.
    const Period period = ReadPeriod();
    const QString option = request.LoggerOption.toUpper();
    if (option == QStringLiteral("ASCII"))
        ExportText(destination, record, period, separator, lblText, pgbWorks);
    else if (option == QStringLiteral("MV2"))
        ExportMeasurementFile(destination, record, period.From, period.To, lblText, pgbWorks);
}

} // namespace

void ExportData(const ExportRequest& request, QLabel& lblText, QProgressBar& pgbWorks) {
    TrapAndContinue(PositionExport, [&] { Run(request, lblText, pgbWorks); });
}
