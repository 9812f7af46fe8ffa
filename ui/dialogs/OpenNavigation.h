#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The navigation column of the open dialog: places in place of drives, and
// the folder list of one place.
namespace ui {

// The file-system root, the home folder, the data folder and the mounted
// volumes, each once, in that order.
QStringList OpenPlaces(const QString& dataFolder);

// The longest place that holds the folder; the root when none does.
QString PlaceOf(const QString& folder, const QStringList& places);

struct FolderEntry {
    QString path;
    QString text;
    int depth = 0;
};

// What the folder list shows for a folder of a place: the place and the
// folders down to the folder, then the folder's own subfolders by name.
std::vector<FolderEntry> FolderEntries(const QString& place, const QString& folder);

} // namespace ui
