// The open dialog's navigation column: places and folders.
#include "frmOpen.h"

#include "OpenNavigation.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>

namespace ui {

namespace {

constexpr int kIndentSpaces = 2;

} // namespace

// A place that cannot be read puts the list back on the previous one, without a message.
void frmOpen::lstDrive_Change() {
    if (!lstDrive->isEnabled())
        return;
    const QString place = lstDrive->currentData().toString();
    const QFileInfo info(place);
    if (!info.isDir() || !info.isReadable() || !QDir(place).isReadable()) {
        lstDrive->setCurrentIndex(lstDrive->findData(place_));
        return;
    }
    SetFolderPath(place);
}

void frmOpen::SetFolderPath(const QString& folder) {
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const bool changed = clean != folderPath_;
    ShowFolder(clean);
    if (changed && listsEnabled_)
        RestartScan();
}

void frmOpen::ShowFolder(const QString& folder) {
    folderPath_ = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    place_ = PlaceOf(folderPath_, places_);
    lstDrive->setCurrentIndex(lstDrive->findData(place_));
    lstFolder->clear();
    for (const FolderEntry& entry : FolderEntries(place_, folderPath_)) {
        auto* item = new QListWidgetItem(QString(entry.depth * kIndentSpaces, u' ') + entry.text, lstFolder);
        item->setData(Qt::UserRole, entry.path);
        if (entry.path == folderPath_)
            lstFolder->setCurrentItem(item);
    }
}

} // namespace ui
