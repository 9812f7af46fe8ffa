/*
 * Serves the opener's reads and rewrites from two stores: the disk, or a map from path to bytes.
 * Both sources leave the building of a body to FileBodies, and an mvl body is built with the
 * header the caller passes in. They differ on an unknown path: the disk source raises ReadError
 * from Head and refuses a Rewrite, while the memory source throws from the map lookup and lets
 * Rewrite add the entry.
 */
#include "MeasurementSource.h"

#include "data/FileBodies.h"
#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

bool DiskSource::Exists(const QString& path) {
    return QFileInfo(path).isFile();
}

std::string DiskSource::Head(const QString& path, size_t length) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileBodies::ReadError(QStringLiteral("\"%1\": %2").arg(path, file.errorString()).toStdString());
    const QByteArray head = file.read(static_cast<qint64>(length));
    return head.toStdString();
}

std::string DiskSource::Mv2Body(const QString& path, const WorkStatusHandler& handler) {
    return FileBodies::ReadMv2Body(path, handler);
}

std::string DiskSource::MvlBody(std::string_view header, const QString& path,
                                const WorkStatusHandler& handler) {
    return FileBodies::ReadMvlBody(header, path, handler);
}

bool DiskSource::Rewrite(const QString& path, const std::string& bytes) {
    // Tested first because replacing by rename need not respect the old file's own write
    // protection. A path that does not exist is not writable either, so nothing new is created
    // here.
    if (!QFileInfo(path).isWritable())
        return false;
    return platform::WriteFileAtomically(path,
                                         QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string MemorySource::Head(const QString& path, size_t length) {
    return Files.at(path).substr(0, length);
}

std::string MemorySource::Mv2Body(const QString& path, const WorkStatusHandler& handler) {
    const std::string& bytes = Files.at(path);
    FileBodies::FileProgress progress(handler, path, static_cast<int64_t>(bytes.size()),
                                      static_cast<int32_t>(FileBodies::Mv2Chunk));
    // The bytes are already in memory, so progress is reported in a single call.
    progress.Covered(1, true);
    return FileBodies::Mv2Image(bytes);
}

std::string MemorySource::MvlBody(std::string_view header, const QString& path,
                                  const WorkStatusHandler& handler) {
    return FileBodies::MvlBodyOf(header, path, Files.at(path), handler);
}

bool MemorySource::Rewrite(const QString& path, const std::string& bytes) {
    Files[path] = bytes;
    return true;
}
