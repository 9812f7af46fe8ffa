/*
 * Streams content into a QSaveFile, whose commit renames it over the target; the byte-array
 * overload wraps a producer that treats a short write as failure.
 */
#include "AtomicFile.h"

#include "FolderSync.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace platform {

bool WriteFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& produce) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!produce(file)) {
        file.cancelWriting();
        return false;
    }
    // When the folder sync fails, the new content already stands under path.
    return file.commit() && SyncFolder(QFileInfo(path).absolutePath());
}

bool WriteFileAtomically(const QString& path, const QByteArray& content) {
    return WriteFileAtomically(path, [&](QIODevice& out) { return out.write(content) == content.size(); });
}

} // namespace platform
