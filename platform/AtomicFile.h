#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

namespace platform {

// Writes a file through a temporary file in the same folder and renames it into
// place, so a crash, a full disk or a producer that gives up never leaves a
// truncated file under the final name: the old file stays, or none. True only
// once the file and its folder reached the disk.
// The producer writes the content and returns false to abandon the write; an
// exception from it abandons the write too and passes on to the caller.
bool WriteFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& produce);
bool WriteFileAtomically(const QString& path, const QByteArray& content);

} // namespace platform
