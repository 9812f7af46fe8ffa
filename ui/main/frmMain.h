#pragma once

#include "DialogLauncher.h"
#include "KeyRoles.h"
#include "MainView.h"
#include "MainWindowParts.h"
#include "ToolBar.h"

#include "core/Startup.h"
#include "data/MainWindowHooks.h"
#include "ui/main/data/LegendTexts.h"
#include "ui/main/data/LoggerRowRules.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollBar;
class clsSockIrDA;
struct LoggerRecord;
namespace platform {
class FlexGrid;
}

// The function frmMain() of the start-up names the window; the class lives here.
namespace ui {

class HostedControl;
class frmToolTip;

// The program's one main window: five views in their frames, the main toolbar
// with its hidden twin buttons for the access keys, the hand-over receiver,
// and the background IrDA discovery it starts once and stops on close.
class frmMain final : public QWidget, public MainWindowSeam, public MainWindowHooks {
    Q_OBJECT
public:
    explicit frmMain(MainWindowParts parts);
    ~frmMain() override;

    // platform::Window
    QString Name() const override;
    platform::WindowState State() const override;
    void SetState(platform::WindowState state) override;
    QRect Geometry() const override;
    void SetGeometry(const QRect& geometry) override;
    QSize ScreenSize() const override;
    void SetStaysOnTop(bool onTop, bool activate) override;
    void RestoreAndRaise() override;

    // MainWindowSeam: the first show loads the window.
    void Show() override;
    // Queued: runs once no modal dialog and no file opening is running.
    void cmdReadData_HandOver(const QString& commandLine) override;

    // MainWindowHooks
    void SetAutoUpdate(View view, bool on) override;
    void RefreshGraph() override;
    void CreateValue(int16_t Index) override;
    void CheckLegendRow(int16_t Row) override;

    MainWindowNeighbours& Neighbours() { return neighbours_; }
    DialogLauncher& Dialogs() { return dialogs_; }
    // The one work runner, which the dialogs opened from here share.
    WorkRunner& Works() { return *frmWorks_; }

    // Writes every text and colour of a record's two legend rows.
    void UpdateValue(int16_t Index);
    // Rebuilds the list of found loggers from the logger table.
    void Fill_lgwLogger();
    // Takes the record's rows out of both legend lists, with their curves and
    // table columns; a row of 0 or less counts as none.
    void ReleaseLegends(LoggerRecord& r);
    int16_t ClickedRow() const { return ClickedRow_; }

    void FrameEnabled(int16_t View);
    // Rebuilds the setup view's list of memory dumps; also after loggers were read.
    void Fill_cboLoggerIDtoClear();
    // Names: one path, or several joined by TAB; empty asks with the open dialog.
    void FileOpen(const QString& Names);
    // The one stop of the background discovery, for every place that stops it.
    void StopDiscovery();
    // A close from code: asks nothing and saves nothing.
    void Unload();

    int16_t CurrentView() const { return CurrentView_; }
    bool TriggerRunning() const { return TriggerRunning_; }
    int32_t TableSetID() const { return TableSetID_; }
    int32_t TableLglID() const { return TableLglID_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The form data: every control in its container with its name.
    void BuildControls();
    void BuildWindowControls();
    void BuildStartView();
    void BuildGraphView();
    void BuildSetupView();
    void BuildLoggerView();
    void BuildTableView();

    void Form_Load();
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode);
    void Form_Resize();
    // The start view's link.
    void ConnectStartView();
    void lblInfo_Click(int16_t Index);

    void tlbButtons_ButtonClick(int16_t Index);
    void cmdHotKey_Click(int16_t Index);
    void cmdHotKeyLogger_Click(int16_t Index);
    void ShowManual();

    void cmdReadData_Click();
    void RunHandOvers();
    void ScheduleHandOvers();

    void LoadCaptions();
    void CaptionMainToolbar();
    void CaptionStartView();
    void CaptionLoggerView();
    void CaptionLoggerToolbar();
    void CaptionSetupView();
    void FillComLists();
    void FillLoggerTypes();

    // The setup view: data folder, graph table, dumps and transport.
    void ConnectSetupView();
    void SelectStoredTransport();
    int PortEntryOf(uint8_t number, const QString& devicePath) const;
    void cmdSavePath_Click();
    void chkGraphTable_Click();
    void cmdClear_Click();
    void cboComPort_Click(int index);
    void cboComType_Click(int index);

    // The setup view: zoom values.
    void ConnectZoomFrame();
    void cboLoggerType_Click();
    bool txtScaleValue_KeyPress(QChar KeyAscii);
    void cmdScaleValueOk_Click();
    void cmdScaleValueCancel_Click();
    void SetScaleValueEditMode(bool EditMode);

    // The setup view: threshold lines.
    void ConnectThresholdFrame();
    void chkTreshold_Click();
    void cmdTresholdOk_Click();
    void cmdTresholdCancel_Click();
    void txtMax_Change();
    void txtMiddle_Change();
    void txtMin_Change();
    void txtMax_LostFocus();
    void txtMiddle_LostFocus();
    void txtMin_LostFocus();
    void LeaveFocusedThresholdField();
    void SetTresholdEditMode(bool EditMode);
    // What both edit modes lock: the rows of the table that they share.
    void LockForEditMode(bool EditMode);

    // The data views: the lists' events bound to their handlers.
    void BindDataViews();
    void UnbindDataViews();

    // The logger toolbar and the search count.
    void tlbLoggerButtons_ButtonClick(int16_t Button);
    // The works dialog, modal, on one action for the marked records.
    void RunWorks(int32_t action);
    void SearchLoggers();
    void ReadAllLoggers();
    void StartAllLoggers();
    void RemoveAllLoggers();
    // Runs the marked read-outs; the records read lose their old legend rows,
    // the ones that failed keep what they showed. The indexes of those read.
    std::vector<int16_t> RunReadJobs(const std::vector<int16_t>& Marked);
    void txtLoggerCounter_Change();
    void txtLoggerCounter_GotFocus();
    void txtLoggerCounter_LostFocus();
    void vsbLoggerCounter_Change();
    void vsbLoggerCounter_ActionTriggered(int action);

    // The rows of the list of found loggers.
    void FillWorksRow(LoggerRecord& r);
    void DestroyWorksRow(LoggerRecord& r);
    void lgwLogger_LoggerReadClick(int16_t Index);
    void lgwLogger_LoggerStartClick(int16_t Index);
    void lgwLogger_LoggerOnLineClick(int16_t Index);
    void lgwLogger_LoggerValueMouseUp(int16_t Index, int16_t Button);
    void lgwLogger_DragNewFile(const QStringList& FileName);
    void mnuCharge_Click();
    void mnuDelete_Click();

    // The legends: curves, colours, threshold lines and their popup.
    void lglLogger_CheckClick(Channel channel, int16_t Index);
    void RemoveLoggerFromGraphTable();
    void lglLogger_ColorClick(Channel channel, int16_t Index);
    void lglLogger_LoggerTresholdCheckClick(int16_t Line);
    void lglLogger_LoggerTresholdColorClick(int16_t Line);
    void Legend_LoggerValueMouseUp(int16_t Index, int16_t Button);

    // The table view's columns.
    void lgtLogger_CheckClick(Channel channel, int16_t Index);

    // The graph view: navigation, keys, focus, the value tool tip, printing.
    void BindGraphView();
    void UnbindGraphView();
    void vkgGrafik_Focus(bool gotFocus);
    void vkgGrafik_KeyPress(int16_t KeyAscii);
    void vkgGrafik_MouseOverValue(int32_t setID, int32_t Index, float MouseX, float MouseY);
    void ShowToolTip(const QString& text, double mouseX, double mouseY);
    void HideToolTip();
    void PrintView();
    clsSockIrDA& TriggerSock();

    MainWindowParts parts_;
    MainWindowNeighbours neighbours_;
    DialogLauncher dialogs_;

    // Fields of the form.
    int16_t CurrentView_ = MainView::Start;
    // Set ids are 32-bit.
    int32_t TableSetID_ = 0;
    int32_t TableLglID_ = 0;
    bool TriggerRunning_ = false;
    // The threshold fields as last read.
    double EditMaxValue = 0;
    double EditMiddleValue = 0;
    double EditMinValue = 0;
    int16_t ClickedRow_ = -1;
    // What each row of the list of found loggers shows, by row.
    std::map<int16_t, WorksRowContent> worksRows_;
    // Records opened in a batch whose rows wait for the batch's end.
    bool worksListBehind_ = false;
    std::shared_ptr<clsSockIrDA> TriggerSock_;

    bool loaded_ = false;
    bool unloaded_ = false;
    int fileOpens_ = 0;
    bool runningHandOvers_ = false;
    std::deque<QString> handOvers_;

    IconList imlBilder;
    IconList imlStatus;
    KeyRoles* keyRoles_ = nullptr;

    // On the window.
    QPushButton* cmdReadData = nullptr;
    QPushButton* cmdZoomIn = nullptr;
    QPushButton* cmdZoomOut = nullptr;
    QLabel* pctLogo = nullptr;
    std::unique_ptr<HostedControl> kbGrafik;
    ToolBar* tlbButtons = nullptr;
    std::array<QPushButton*, 11> cmdHotKey{}; // 2 to 10
    QMenu* mnuPopUp = nullptr;
    QAction* mnuCharge = nullptr;
    QAction* mnuDummy_1 = nullptr;
    QAction* mnuDelete = nullptr;

    // View 0, start.
    QGroupBox* fraMain = nullptr;
    QWidget* fraMainRemove = nullptr;
    QLabel* pctLogger = nullptr;
    std::array<QLabel*, 7> lblInfo{};

    // View 1, graph.
    QGroupBox* fraGrafik = nullptr;
    std::unique_ptr<HostedControl> lglLogger;
    QGroupBox* fraDummy = nullptr;
    std::unique_ptr<HostedControl> vkgGrafik;
    QWidget* shpTabBorder = nullptr;

    // View 2, setup.
    QGroupBox* fraParameter = nullptr;
    QGroupBox* fraComType = nullptr;
    QComboBox* cboComType = nullptr;
    QComboBox* cboComPort = nullptr;
    QLabel* lblComPort = nullptr;
    QGroupBox* fraLoggerIDtoClear = nullptr;
    QComboBox* cboLoggerIDtoClear = nullptr;
    QPushButton* cmdClear = nullptr;
    QLabel* lblLoggerIDtoClear = nullptr;
    QGroupBox* fraLoggerScaleValue = nullptr;
    QLabel* lblLoggerType = nullptr;
    QComboBox* cboLoggerType = nullptr;
    QLineEdit* txtScaleValue = nullptr;
    QLabel* lblProzent = nullptr;
    QPushButton* cmdScaleValueOk = nullptr;
    QPushButton* cmdScaleValueCancel = nullptr;
    QGroupBox* fraSavePath = nullptr;
    QLabel* lblSavePath = nullptr;
    QLineEdit* txtSavePath = nullptr;
    QPushButton* cmdSavePath = nullptr;
    QLabel* lblSavePathInfo = nullptr;
    QGroupBox* fraTreshold = nullptr;
    QCheckBox* chkTreshold = nullptr;
    QLabel* lblMax = nullptr;
    QLineEdit* txtMax = nullptr;
    QLabel* lblMiddle = nullptr;
    QLineEdit* txtMiddle = nullptr;
    QLabel* lblMin = nullptr;
    QLineEdit* txtMin = nullptr;
    QPushButton* cmdTresholdOk = nullptr;
    QPushButton* cmdTresholdCancel = nullptr;
    QGroupBox* fraGraphTable = nullptr;
    QCheckBox* chkGraphTable = nullptr;

    // View 3, logger list.
    QGroupBox* fraLogger = nullptr;
    std::unique_ptr<HostedControl> lgwLogger;
    ToolBar* tlbLoggerButtons = nullptr;
    std::array<QPushButton*, 5> cmdHotKeyLogger{}; // 1 to 4
    QScrollBar* vsbLoggerCounter = nullptr;
    QLineEdit* txtLoggerCounter = nullptr;
    QLabel* lblSearchCount = nullptr;
    QLabel* lblSearchLogger_0 = nullptr;

    // View 4, table.
    QGroupBox* fraTabelle = nullptr;
    std::unique_ptr<HostedControl> lgtLogger;
    platform::FlexGrid* mshLogger = nullptr;

    std::unique_ptr<WorkRunner> frmWorks_;
    std::unique_ptr<frmToolTip> toolTip_; // made at its first showing
};

} // namespace ui
