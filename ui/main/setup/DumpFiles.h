#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace ui {

// A memory dump of a logger in the dump folder: the logger ID as the list
// shows it and the file it was listed from.
struct DumpFile {
    QString id;
    QString path;
};

// Every "*.tmp" file of the folder, the extension matched and the names
// ordered without regard to case; each ID is the name up to its first ".",
// in upper case. A missing folder has none.
std::vector<DumpFile> ListDumpFiles(const QString& folder);

// Deletes the dump; a file that is already gone is no failure. The system's
// reason when the file stays.
std::optional<QString> DeleteDumpFile(const QString& path);

} // namespace ui
