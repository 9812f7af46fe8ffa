#pragma once

#include <QString>
#include <QStringList>

// A file type as a Linux desktop keeps it for the user: a desktop entry that
// opens the files with the program, and a shared MIME-info package that maps
// the extensions to the type. Both live under the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share).
namespace platform {

struct DesktopFileTypeEntry {
    QString Command; // the open command as stored; empty when none is registered
    QString Icon;
};

DesktopFileTypeEntry ReadDesktopFileType(const QString& fileType);

// Writes the desktop entry and the MIME-info package; true once both reached
// the disk. A desktop's cache tools are run where present, never required.
bool WriteDesktopFileType(const QString& fileType, const QString& appExe, const QString& icon,
                          const QStringList& extensions);

// The program's icon number index: a picture beside the program, named after it.
QString ProgramIconPath(const QString& appExe, int index);

} // namespace platform
