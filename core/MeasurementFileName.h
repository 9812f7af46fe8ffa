#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <string_view>

// Every measurement file is named by its logger's ID and a time, and no
// writer ever replaces an existing file: when the name of that second is
// taken, the next free second names the file.
namespace MeasurementFileName {

// Six hex digits: the only IDs that make file names (dump and measurement file).
bool IsFileNameID(const QString& loggerID);

// Folder/ID(ddmmyyhhnnss).mv2; empty for an ID that IsFileNameID refuses.
QString NameAt(const QString& folder, const QString& loggerID, const QDateTime& time);

struct WriteResult {
    QString Path;  // the name the file got; empty on failure
    QString Error; // the system's reason when it failed
};

// Writes header and image as one file into folder, through a temporary file
// that is renamed into place without replacing anything; named by NameAt for
// time or the first free second after it, and reports it written only once the
// folder holds it on the disk. On failure no file is left behind.
WriteResult Write(const QString& folder, const QString& loggerID, const QDateTime& time,
                  std::string_view header, std::string_view image);

// Moves the file from to the name to unless a file of that name exists (errno
// EEXIST then), also on file systems without a no-replace rename.
bool RenameNoReplace(const QByteArray& from, const QByteArray& to);

// Removes from folder the temporary files of writes that a crash or power cut
// interrupted: Write's own hidden ones, last changed over a day before now.
// Every other file stays.
void RemoveLeftovers(const QString& folder, const QDateTime& now);

} // namespace MeasurementFileName
