/*
 * Turns a record opened from a measurement file into a smaller measurement file for a chosen
 * period. The type and source checks come first, then the destination is prepared, and only then
 * is the whole source read into memory with progress. CutMeasurementFile builds the complete
 * result from those bytes before ExportDestination::Write is called. Each refusal shows a message
 * and returns normally, while I/O failures are raised as export errors.
 */
#include "Mv2Export.h"

#include "ExportDestination.h"
#include "ExportErrors.h"
#include "Mv2Cut.h"
#include "WorkStatusCaptions.h"

#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "core/LoggerTypes.h"
#include "core/Rounding.h"
#include "data/MeasurementFile.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>
#include <optional>
#include <string>

namespace {

constexpr int32_t kNotFromRawDataFile = 334;
constexpr int32_t kTypeNotCut = 9131;
constexpr qint64 kChunk = 20000;
constexpr double kFull = 100.0;

void ShowRefusal(const QString& text) {
    platform::ShowMessageBox(text, platform::MsgBoxStyle::Exclamation, modGlobal.AppTitle);
}

// The whole source, read in chunks with progress; nothing after a Cancel.
std::optional<std::string> ReadSource(const QString& path, QProgressBar& pgbWorks) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        ExportError::Raise(ExportError::FileNotFound, path + QStringLiteral(": ") + file.errorString());
    // Bytes per percent; an empty file gives 0, which the check before the division below catches.
    const double hundredth = static_cast<double>(file.size()) / kFull;
    std::string bytes;
    qint64 count = 0;
    while (!file.atEnd()) {
        // Pending events run before the flag is read, so a cancellation they set stops the loop
        // before another chunk is read.
        platform::CurrentClock().ProcessEvents();
        if (modGlobal.CancelFlag)
            return std::nullopt;
        // Counts whole chunks, so the last step can pass the file's size and needs the clamp: for
        // 50000 bytes the bar goes to 40, 80 and then 120, held at 100.
        count += kChunk;
        if (hundredth > 0)
            pgbWorks.setValue(static_cast<int>(std::clamp(RoundHalfToEven(count / hundredth), 0.0, kFull)));
        const QByteArray chunk = file.read(kChunk);
        // An empty read alone is not a failure; it raises only when the file also reports an
        // error.
        if (chunk.isEmpty() && file.error() != QFileDevice::NoError)
            ExportError::Raise(ExportError::PathFileAccess, path + QStringLiteral(": ") + file.errorString());
        bytes.append(chunk.constData(), static_cast<size_t>(chunk.size()));
        platform::CurrentClock().ProcessEvents();
    }
    return bytes;
}

} // namespace

bool ExportsAsMeasurementFile(float typeCode) {
    // Their sample streams carry event records or time marks between the samples.
    return typeCode != LoggerType::V45 && typeCode != LoggerType::V82;
}

void ExportMeasurementFile(const QString& destination, const LoggerRecord& record, OleDate from, OleDate to,
                           QLabel& lblText, QProgressBar& pgbWorks) {
    if (MeasurementFile::KindOf(record.DataFile) != MeasurementFile::Kind::Mv2) {
        ShowRefusal(LangText(kNotFromRawDataFile));
        return;
    }
    if (!ExportsAsMeasurementFile(record.LoggerVersion)) {
        ShowRefusal(
            LangText(kTypeNotCut)
                .arg(LocaleService::Current().toString(static_cast<double>(record.LoggerVersion), 'f', 1)));
        return;
    }
    using ExportDestination::Outcome;
    // Asked before the reading, so a taken name is reported without loading the source first.
    if (ExportDestination::Prepare(destination) == Outcome::NameTaken) {
        ExportDestination::ShowNameTaken(destination);
        return;
    }
    lblText.setText(LoadingCaption(QFileInfo(record.DataFile).fileName()));
    const std::optional<std::string> source = ReadSource(record.DataFile, pgbWorks);
    if (!source)
        return;
    const std::string file = CutMeasurementFile(*source, record, from, to);
    const Outcome outcome = ExportDestination::Write(
        destination, [&](QIODevice& out) { ExportDestination::WriteAll(out, file); });
    // The name can also turn out to be taken at the write itself, so the outcome is checked a
    // second time.
    if (outcome == Outcome::NameTaken)
        ExportDestination::ShowNameTaken(destination);
}
