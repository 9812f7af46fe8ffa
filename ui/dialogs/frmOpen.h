#pragma once

#include "OpenSettings.h"

#include "platform/Window.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {

// Error box position of an error that reaches the open dialog's boundary.
constexpr int32_t PositionOpenHandler = 1401;

class SplitterStrip;

// The open dialog: lists the measurement files of a folder with what their
// headers say and returns the chosen ones. Made afresh for each use; Cancel
// and FileName stay readable after the window has closed.
class frmOpen final : public QDialog, public platform::Window {
public:
    explicit frmOpen(QWidget* parent = nullptr);
    ~frmOpen() override;

    // True after Cancel, Escape or the close box.
    bool Cancel() const { return Cancelled_; }
    // The chosen full paths: the selected rows in list order, or the double-clicked row.
    const std::vector<QString>& FileName() const { return SelectedFiles_; }

    // Sorts the rows by SortColumn and SortDirection and marks the column's header.
    void Sort_lstInfo();
    // The folder the list shows; a change scans it anew.
    QString FolderPath() const { return folderPath_; }
    void SetFolderPath(const QString& folder);
    float FramePosition() const { return FramePosition_; }

    // platform::Window
    QString Name() const override;
    platform::WindowState State() const override;
    void SetState(platform::WindowState state) override;
    QRect Geometry() const override;
    void SetGeometry(const QRect& geometry) override;
    QSize ScreenSize() const override;
    void SetStaysOnTop(bool onTop, bool activate) override;
    void RestoreAndRaise() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class SplitterStrip;

    void BuildControls();
    void Connect();
    void Form_Load();
    void SetCaptions();
    void CreateInfoColumns();
    void ArrangeControls();
    void CentreStatus();
    void MoveSplitter(float width);
    void Unload();

    // The scan of Part of the dialog that fills the list.
    void tmrStart_Timer();
    void RestartScan();
    void FillFileList();
    void SetStatus(int32_t text);
    void AddRow(const QString& path);

    // The navigation column.
    void lstDrive_Change();
    void ShowFolder(const QString& folder);
    void lstInfo_ColumnClick(int column);
    void StoreColumnWidths();

    void cmdRead_Click();
    void lstInfo_DblClick(QTreeWidgetItem* item);
    void cmdCancel_Click();
    void lstInfo_MouseUp(const QPoint& at);

    // Controls, named as the dialog's controls.
    QLabel* lblInfo = nullptr;
    QComboBox* lstDrive = nullptr;
    QListWidget* lstFolder = nullptr;
    SplitterStrip* lblLine = nullptr;
    QTreeWidget* lstInfo = nullptr;
    QLabel* lblStatus = nullptr;
    QProgressBar* prbStatus = nullptr;
    QPushButton* cmdRead = nullptr;
    QPushButton* cmdCancel = nullptr;
    QTimer* tmrStart = nullptr;
    QMenu* mnuPopUp = nullptr;
    QAction* mnuFileName = nullptr;

    bool Cancelled_ = false;
    std::vector<QString> SelectedFiles_;
    float FramePosition_ = 0;
    ListSettings list_;
    QStringList places_;
    QString place_;
    QString folderPath_;
    bool listsEnabled_ = false;
    bool stopScan_ = false;
    uint64_t scanGeneration_ = 0;
    bool unloaded_ = false;
};

} // namespace ui
