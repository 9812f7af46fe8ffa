#include "MeasurementFileName.h"

#include "platform/FolderSync.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace MeasurementFileName {

namespace {

constexpr int kIdDigits = 6;
// A day of taken seconds means something else is wrong; give up then.
constexpr int kMaxSecondsAhead = 86400;
constexpr int kCreateAttempts = 100;
constexpr mode_t kNewFileMode = 0666;
// A temporary file this old belongs to no write that still runs.
constexpr qint64 kLeftoverAgeSeconds = 86400;

// The hidden temporary file of a write: ".ID.suffix.part", the suffix a random number in hex.
QString TemporaryName(const QString& loggerID, quint32 suffix) {
    return QStringLiteral(".%1.%2.part").arg(loggerID, QString::number(suffix, 16));
}

bool IsTemporaryName(const QString& name) {
    static const QRegularExpression pattern(QStringLiteral("^\\.[0-9A-Fa-f]{6}\\.[0-9a-f]{1,8}\\.part$"));
    return pattern.match(name).hasMatch();
}

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// A new hidden file in the folder, created with the modes the user's umask
// gives every other file (a temporary-file helper would keep it private).
int CreateTemporary(const QString& folder, const QString& loggerID, QByteArray& path) {
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        path = QFile::encodeName(
            QDir(folder).filePath(TemporaryName(loggerID, QRandomGenerator::global()->generate())));
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The temporary file with the whole content; empty path and the reason on failure.
WriteResult WriteTemporary(const QString& folder, const QString& loggerID, std::string_view header,
                           std::string_view image) {
    QByteArray pattern;
    const int fd = CreateTemporary(folder, loggerID, pattern);
    if (fd < 0)
        return {{}, SystemReason(errno)};
    const bool written = WriteAll(fd, header) && WriteAll(fd, image) && ::fsync(fd) == 0;
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const int error = written ? errno : writeError;
        ::unlink(pattern.constData());
        return {{}, SystemReason(error)};
    }
    return {QFile::decodeName(pattern), {}};
}

// The file renamed into place counts as written once its folder reached the disk.
WriteResult Settled(const QString& folder, const QString& name) {
    if (platform::SyncFolder(folder))
        return {name, {}};
    const int error = errno;
    QFile::remove(name);
    return {{}, SystemReason(error)};
}

} // namespace

bool RenameNoReplace(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without the no-replace rename: a hard link fails on an existing name too.
    if (::link(from.constData(), to.constData()) != 0)
        return false;
    ::unlink(from.constData());
    return true;
}

bool IsFileNameID(const QString& loggerID) {
    if (loggerID.size() != kIdDigits)
        return false;
    for (const QChar c : loggerID) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f')))
            return false;
    }
    return true;
}

QString NameAt(const QString& folder, const QString& loggerID, const QDateTime& time) {
    if (!IsFileNameID(loggerID))
        return {};
    return QDir(folder).filePath(loggerID + u'(' + time.toString(QStringLiteral("ddMMyyHHmmss")) +
                                 QStringLiteral(").mv2"));
}

WriteResult Write(const QString& folder, const QString& loggerID, const QDateTime& time,
                  std::string_view header, std::string_view image) {
    if (!IsFileNameID(loggerID))
        return {{}, QStringLiteral("Invalid logger ID")};
    QDir().mkpath(folder); // a missing folder shows as the temporary file's failure
    const WriteResult temporary = WriteTemporary(folder, loggerID, header, image);
    if (temporary.Path.isEmpty())
        return temporary;
    const QByteArray from = QFile::encodeName(temporary.Path);
    for (int ahead = 0; ahead <= kMaxSecondsAhead; ++ahead) {
        const QString name = NameAt(folder, loggerID, time.addSecs(ahead));
        if (RenameNoReplace(from, QFile::encodeName(name)))
            return Settled(folder, name);
        if (errno != EEXIST) {
            const int error = errno;
            ::unlink(from.constData());
            return {{}, SystemReason(error)};
        }
    }
    ::unlink(from.constData());
    return {{}, SystemReason(EEXIST)};
}

void RemoveLeftovers(const QString& folder, const QDateTime& now) {
    const QDateTime before = now.addSecs(-kLeftoverAgeSeconds);
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries)
        if (IsTemporaryName(entry.fileName()) && entry.lastModified() < before)
            QFile::remove(entry.absoluteFilePath());
}

} // namespace MeasurementFileName
