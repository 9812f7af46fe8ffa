/*
 * Checks an export's destination and writes it so that a failure leaves no partial file under its
 * name. Callers run Prepare first and Write afterwards; both answer NameTaken for a measurement
 * file in the way and throw for other failures. Write replaces ordinary files atomically, but
 * gives a measurement file a hidden name first and then renames it without replacing.
 */
#include "ExportDestination.h"

#include "ExportErrors.h"

#include "core/GlobalState.h"
#include "core/MeasurementFileName.h"
#include "data/MeasurementFile.h"
#include "platform/AtomicFile.h"
#include "platform/FolderSync.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sys/stat.h>

namespace ExportDestination {

namespace {

constexpr int32_t kMeasurementFileExists = 9130;
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// stat follows symbolic links, and every failure gives nullopt, not only a missing file.
std::optional<struct stat> StatOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

QString CleanAbsolute(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// A hidden name beside the destination that no other file has.
QString HiddenNameBeside(const QString& destination) {
    const QFileInfo info(destination);
    // For a.mv2 a name looks like .a.mv2.1f3c.part; it stays in the destination's folder so that
    // the later rename does not cross file systems.
    for (;;) {
        const QString name = info.absoluteDir().filePath(
            QStringLiteral(".%1.%2.part")
                .arg(info.fileName(), QString::number(QRandomGenerator::global()->generate(), 16)));
        if (!QFileInfo::exists(name))
            return name;
    }
}

void WriteOrRaise(const QString& path, const QString& shownPath,
                  const std::function<void(QIODevice&)>& produce) {
    // Cleared so that the message cannot show a stale error from an earlier call.
    errno = 0;
    if (!platform::WriteFileAtomically(path, [&](QIODevice& out) {
            produce(out);
            // produce reports failure by throwing, so returning from it means success.
            return true;
        }))
        ExportError::Raise(ExportError::PathFileAccess,
                           shownPath + QStringLiteral(": ") + SystemReason(errno));
}

} // namespace

bool NamesFile(const QString& destination, const QString& source) {
    if (destination == source)
        return true;
    const std::optional<struct stat> target = StatOf(destination);
    const std::optional<struct stat> origin = StatOf(source);
    // Device and inode together identify a file, whatever path leads to it.
    if (target && origin)
        return target->st_dev == origin->st_dev && target->st_ino == origin->st_ino;
    // An existing destination with a missing source is never the same file; only a missing
    // destination is compared by path.
    return !target && CleanAbsolute(destination) == CleanAbsolute(source);
}

bool IsMeasurementFile(const QString& path) {
    return MeasurementFile::KindOf(path) != MeasurementFile::Kind::Other;
}

Outcome Prepare(const QString& destination) {
    if (const std::optional<struct stat> status = StatOf(destination)) {
        if (IsMeasurementFile(destination))
            return Outcome::NameTaken;
        // One write bit for owner, group or others is enough; whether this user may write shows
        // only in Write.
        if ((status->st_mode & kWriteBits) == 0)
            ExportError::Raise(ExportError::PermissionDenied, destination + QStringLiteral(": read-only"));
        return Outcome::Done;
    }
    const QString folder = QFileInfo(destination).absolutePath();
    if (QFileInfo(folder).isDir())
        return Outcome::Done;
    // mkdir makes a single level: for /a/b/c.txt it can make /a/b, but only if /a is there.
    if (!QFileInfo(QFileInfo(folder).absolutePath()).isDir())
        ExportError::Raise(ExportError::PathNotFound, folder);
    if (!QDir().mkdir(folder))
        ExportError::Raise(ExportError::PathFileAccess, folder + QStringLiteral(": ") + SystemReason(errno));
    return Outcome::Done;
}

Outcome Write(const QString& destination, const std::function<void(QIODevice&)>& produce) {
    if (!IsMeasurementFile(destination)) {
        WriteOrRaise(destination, destination, produce);
        return Outcome::Done;
    }
    const QString hidden = HiddenNameBeside(destination);
    // The hidden path is written, while an error message names the destination the user chose.
    WriteOrRaise(hidden, destination, produce);
    if (!MeasurementFileName::RenameNoReplace(QFile::encodeName(hidden), QFile::encodeName(destination))) {
        // Saved at once, because removing the hidden file can change errno.
        const int error = errno;
        QFile::remove(hidden);
        if (error == EEXIST)
            return Outcome::NameTaken;
        ExportError::Raise(ExportError::PathFileAccess,
                           destination + QStringLiteral(": ") + SystemReason(error));
    }
    // The rename is durable only once the folder is synced; if that fails, the new file is removed
    // so that a reported error leaves none.
    if (!platform::SyncFolder(QFileInfo(destination).absolutePath())) {
        const int error = errno;
        QFile::remove(destination);
        ExportError::Raise(ExportError::PathFileAccess,
                           destination + QStringLiteral(": ") + SystemReason(error));
    }
    return Outcome::Done;
}

void WriteAll(QIODevice& out, std::string_view bytes) {
    const auto size = static_cast<qint64>(bytes.size());
    // A short write counts as a failure too, not only -1.
    if (out.write(bytes.data(), size) != size)
        ExportError::Raise(ExportError::PathFileAccess, out.errorString());
}

void ShowNameTaken(const QString& destination) {
    platform::ShowMessageBox(LangText(kMeasurementFileExists).arg(destination),
                             platform::MsgBoxStyle::Exclamation, modGlobal.AppTitle);
}

} // namespace ExportDestination
