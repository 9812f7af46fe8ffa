/*
 * Builds the open dialog's navigation data from the file system: the list of places, the place a
 * folder belongs to, and the indented folder list of that place. Paths are made absolute and clean
 * before they are compared, so the place strings passed to PlaceOf and FolderEntries must be in
 * the form OpenPlaces returns.
 */
#include "OpenNavigation.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace ui {

namespace {

QString Clean(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The separator is added so that "/data" does not hold "/data2"; the root already ends in one.
bool Holds(const QString& place, const QString& folder) {
    return folder == place || folder.startsWith(place.endsWith(u'/') ? place : place + u'/');
}

} // namespace

QStringList OpenPlaces(const QString& dataFolder) {
    QStringList places{QDir::rootPath(), QDir::homePath()};
    if (!dataFolder.isEmpty())
        places.push_back(dataFolder);
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            places.push_back(volume.rootPath());
    QStringList unique;
    for (const QString& place : places) {
        // Comparing after cleaning drops a volume mounted at the home or data folder, which is
        // then already listed.
        const QString clean = Clean(place);
        if (!unique.contains(clean) && QFileInfo(clean).isDir())
            unique.push_back(clean);
    }
    return unique;
}

QString PlaceOf(const QString& folder, const QStringList& places) {
    const QString clean = Clean(folder);
    QString best = QDir::rootPath();
    for (const QString& place : places)
        if (Holds(place, clean) && place.size() > best.size())
            best = place;
    return best;
}

std::vector<FolderEntry> FolderEntries(const QString& place, const QString& folder) {
    const QString clean = Clean(folder);
    std::vector<FolderEntry> entries;
    QStringList chain;
    // Climbs from the folder to its place, putting parents in front. The root is its own parent,
    // so without the break the loop would not end there.
    for (QString at = clean; Holds(place, at); at = Clean(at + QStringLiteral("/.."))) {
        chain.push_front(at);
        if (at == place || at == QDir::rootPath())
            break;
    }
    int depth = 0;
    for (const QString& path : chain) {
        const QString name = QFileInfo(path).fileName();
        // For place "/data" and folder "/data/a/b" the chain gets depths 0, 1 and 2, and the
        // subfolders below share 3. The root has no file name and shows its path.
        entries.push_back({path, name.isEmpty() ? path : name, depth++});
    }
    const QDir dir(clean);
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        entries.push_back({dir.filePath(name), name, depth});
    return entries;
}

} // namespace ui
