// The open dialog's folder scan, its rows, their order and the choice.
#include "frmOpen.h"

#include "FileHeader.h"
#include "OpenRows.h"

#include "core/GlobalState.h"
#include "core/Rounding.h"
#include "core/Waits.h"
#include "platform/Twips.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ui {

namespace {

constexpr int32_t kSearching = 316;
constexpr int32_t kNoFiles = 315;
constexpr int32_t kOpen = 112;
constexpr int32_t kStopTicks = 10;
constexpr int kPathRole = Qt::UserRole;
constexpr int kSortRole = Qt::UserRole + 1;

// A row that sorts by the keys of its column.
class OpenItem final : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // Compares the keys stored under kSortRole, not the shown texts, for the column the tree is
    // sorted by. The item must be in a tree, as treeWidget() is used unchecked.
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget()->sortColumn();
        return SortsBefore(data(column, kSortRole), other.data(column, kSortRole));
    }
};

} // namespace

// The timer is stopped first because the scan pumps events, and a timer still running could fire
// again inside it.
void frmOpen::tmrStart_Timer() {
    tmrStart->stop();
    FillFileList();
    unsetCursor();
}

// A scan in progress sees the request before its next file and returns.
void frmOpen::RestartScan() {
    // If this runs from a handler inside a scan's processEvents, that scan cannot test the flag
    // until this call returns, when the flag is false again. The generation raised by the new
    // FillFileList then makes it leave.
    stopScan_ = true;
    WaitTicks(kStopTicks);
    stopScan_ = false;
    if (!unloaded_)
        FillFileList();
}

void frmOpen::SetStatus(int32_t text) {
    const QString caption = LangText(text);
    if (lblStatus->text() == caption)
        return;
    lblStatus->setText(caption);
    ArrangeControls();
}

void frmOpen::FillFileList() {
    // A scan started by a handler inside this one's event pumping replaces it.
    const uint64_t generation = ++scanGeneration_;
    prbStatus->hide();
    lstInfo->hide();
    lblStatus->show();
    lstInfo->clear();
    bool found = false;
    const QDir folder(folderPath_);
    // The list is a snapshot in name order. Together with the local folder it keeps one scan
    // consistent when a handler changes folderPath_ meanwhile.
    const QStringList files =
        folder.entryList({u"*.mvl"_s, u"*.mv2"_s}, QDir::Files | QDir::Readable, QDir::Name);
    prbStatus->setRange(0, 100);
    prbStatus->setValue(0);
    if (!files.isEmpty()) {
        SetStatus(kSearching);
        prbStatus->show();
    } else {
        SetStatus(kNoFiles);
    }
    // Percent per file, with zero for no files to avoid a division by zero. Eight files give 12.5
    // each, so i = 1 shows 12 and i = 3 (37.5) shows 38, as halves round to even.
    const double share = files.isEmpty() ? 0.0 : 100.0 / static_cast<double>(files.size());
    for (qsizetype i = 0; i < files.size(); ++i) {
        // Handlers run here and may close the dialog or start another scan, so the state is tested
        // again before any widget is touched. Leaving early skips the closing steps below, since a
        // newer scan has set up the widgets for itself.
        QCoreApplication::processEvents();
        if (stopScan_ || unloaded_ || generation != scanGeneration_)
            return;
        prbStatus->setValue(std::clamp(static_cast<int>(RoundHalfToEven(share * static_cast<double>(i))), 0, 100));
        // A file without a usable header gets no row. If that goes for every file, found stays
        // false and the status changes from searching to no files.
        const std::optional<FileHeader> header = ReadFileHeader(folder.filePath(files[i]));
        if (!header)
            continue;
        const OpenRow row = OpenRowOf(*header);
        auto* item = new OpenItem(lstInfo);
        for (int column = 0; column < OpenColumnCount; ++column) {
            item->setText(column, row.Texts[static_cast<size_t>(column)]);
            item->setData(column, kSortRole, row.SortKeys[static_cast<size_t>(column)]);
        }
        // The path is kept in column 0 only, where the Read, double-click and popup handlers look
        // for it.
        item->setData(0, kPathRole, folder.filePath(files[i]));
        found = true;
    }
    if (found) {
        lblStatus->hide();
        lstInfo->show();
        if (cmdRead->text() != LangText(kOpen))
            cmdRead->setText(LangText(kOpen));
        Sort_lstInfo();
    } else {
        SetStatus(kNoFiles);
    }
    cmdRead->setEnabled(lstInfo->topLevelItemCount() > 0);
    prbStatus->hide();
}

void frmOpen::Sort_lstInfo() {
    const bool shown = lstInfo->isVisible();
    lstInfo->hide();
    CreateInfoColumns();
    // SortColumn counts from 1 while the tree counts from 0: a stored 0 becomes 1 and sorts tree
    // column 0. "Down" means ascending, and any other direction text means descending.
    list_.SortColumn = std::clamp(list_.SortColumn, 1, OpenColumnCount);
    lstInfo->sortItems(list_.SortColumn - 1, list_.SortDirection == u"Down" ? Qt::AscendingOrder : Qt::DescendingOrder);
    lstInfo->setVisible(shown);
}

// A second click on the sorted column turns the direction round, while another column takes over
// the current one. With column 2 "Down", clicking index 1 gives "Up", and then clicking index 3
// sorts column 4, still "Up".
void frmOpen::lstInfo_ColumnClick(int column) {
    StoreColumnWidths();
    const int clicked = column + 1;
    if (clicked == list_.SortColumn)
        list_.SortDirection = list_.SortDirection == u"Down" ? u"Up"_s : u"Down"_s;
    list_.SortColumn = clicked;
    Sort_lstInfo();
}

void frmOpen::StoreColumnWidths() {
    for (int i = 0; i < OpenColumnCount; ++i)
        list_.ColumnWidths[static_cast<size_t>(i)] = platform::TwipsFromPixels(lstInfo->columnWidth(i));
}

// Appends the paths of the selected rows in the order shown, top to bottom.
void frmOpen::cmdRead_Click() {
    for (int i = 0; i < lstInfo->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lstInfo->topLevelItem(i);
        if (item->isSelected())
            SelectedFiles_.push_back(item->data(0, kPathRole).toString());
    }
    Unload();
}

void frmOpen::lstInfo_DblClick(QTreeWidgetItem*) {
    const QTreeWidgetItem* current = lstInfo->currentItem();
    if (!current)
        return;
    // The assignment replaces the whole list, so a double-click gives exactly one file even when
    // more rows are selected.
    SelectedFiles_ = {current->data(0, kPathRole).toString()};
    Unload();
}

void frmOpen::cmdCancel_Click() {
    Cancelled_ = true;
    Unload();
}

// Shows the current row's full path; choosing it does nothing.
void frmOpen::lstInfo_MouseUp(const QPoint& at) {
    const QTreeWidgetItem* current = lstInfo->currentItem();
    const QString path = current ? current->data(0, kPathRole).toString() : QString();
    // In an action's text a single ampersand marks a shortcut letter, so it is doubled to show:
    // "A&B.mv2" becomes "A&&B.mv2".
    mnuFileName->setText(QString(path).replace(u'&', u"&&"_s));
    if (!path.isEmpty())
        mnuPopUp->popup(lstInfo->viewport()->mapToGlobal(at));
}

} // namespace ui
