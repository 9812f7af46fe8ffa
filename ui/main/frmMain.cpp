// The main window's life: load, close, resize and the background discovery.
#include "frmMain.h"

#include "GraphMembers.h"
#include "HandlerGuard.h"
#include "HostedControl.h"
#include "WidgetGeometry.h"

#include "comm/clsSockIrDA.h"
#include "core/CommandLine.h"
#include "core/ExitProgram.h"
#include "core/FormPosition.h"
#include "core/GlobalState.h"
#include "core/SaveSettings.h"
#include "core/TrayIcon.h"
#include "platform/Twips.h"
#include "platform/widgets/FlexGrid.h"
#include "platform/widgets/FormFont.h"
#include "ui/main/data/frmToolTip.h"
#include "ui/main/layout/FirstStartPlacement.h"
#include "ui/main/layout/ViewLayouts.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace ui {
namespace {

// Serves as object name, as key of the unloader and, through Name(), as key of the stored
// placement.
const QString kFormName = u"frmMain"_s;

// The drag minimum of the window and the smaller one of the placement restore.
// Narrower, the key pad and the logo cover toolbar buttons in our fonts.
constexpr int32_t kMinWidth = 13005;
constexpr int32_t kMinHeight = 6700;
constexpr int16_t kRestoreMinHeight = 5200;

// Only a close by the user asks through ExitProgram; an unload by code does not.
constexpr int16_t kUnloadByUser = 0;
constexpr int16_t kUnloadByCode = 1;
// The answer of ExitProgram that keeps the window open.
constexpr int16_t kDeclined = 7;

constexpr int32_t kServeTipsDelay = 100;

// Autoupdate of the list controls, by member id.
constexpr int32_t kLoggerWorksAutoUpdate = 0x68030000;
constexpr int32_t kLoggerListAutoUpdate = 0x68030005;
constexpr int32_t kLoggerCheck = 0x6803000F;

} // namespace

frmMain::frmMain(MainWindowParts parts) : parts_(std::move(parts)) {
    setObjectName(kFormName);
    keyRoles_ = new KeyRoles(*this);
    setFont(platform::FormFont());
    // Comes before the connecting and binding steps and before the work runner, which is handed
    // the grid mshLogger.
    BuildControls();
    ConnectSetupView();
    ConnectStartView();
    BindDataViews();
    frmWorks_ = parts_.CreateWorkRunner(*this, *mshLogger);
    // This callback and the unloader below hold this; the destructor takes both back.
    SetShowGraphTableSource([this] { return vkgGrafik->Get(GraphMember::hasLoggerValuesTable).toBool(); });
    RegisterFormUnloader(kFormName, [this] { Unload(); });
}

frmMain::~frmMain() {
    UnbindDataViews();
    UnregisterFormUnloader(kFormName);
    SetShowGraphTableSource({});
}

QString frmMain::Name() const {
    return kFormName;
}

platform::WindowState frmMain::State() const {
    if (isMinimized())
        return platform::WindowState::Minimized;
    return isMaximized() ? platform::WindowState::Maximized : platform::WindowState::Normal;
}

void frmMain::SetState(platform::WindowState state) {
    // Keeps the bits that are not replaced, such as the active flag: an active maximized window
    // becomes active and minimized.
    const Qt::WindowStates others = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    switch (state) {
    case platform::WindowState::Minimized:
        setWindowState(others | Qt::WindowMinimized);
        break;
    case platform::WindowState::Maximized:
        setWindowState(others | Qt::WindowMaximized);
        break;
    case platform::WindowState::Normal:
        setWindowState(others);
        break;
    }
}

QRect frmMain::Geometry() const {
    // While minimized or maximized, the window reports the rectangle it returns to, not the one it
    // has now.
    return State() == platform::WindowState::Normal ? geometry() : normalGeometry();
}

void frmMain::SetGeometry(const QRect& geometry) {
    setGeometry(geometry);
}

QSize frmMain::ScreenSize() const {
    return screen()->size();
}

void frmMain::SetStaysOnTop(bool onTop, bool activate) {
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    // Changing a window flag hides the window in Qt, so a visible one has to be shown again.
    if (wasVisible)
        show();
    if (activate)
        RestoreAndRaise();
}

void frmMain::RestoreAndRaise() {
    // Only a minimized window is changed; a maximized one keeps its size.
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void frmMain::Show() {
    if (!loaded_) {
        // Set before the load, so that a call of Show from within Form_Load does not load a second
        // time.
        loaded_ = true;
        Form_Load();
    }
    show();
}

void frmMain::SetAutoUpdate(View view, bool on) {
    switch (view) {
    case View::GraphLegend:
        lglLogger->Let(kLoggerListAutoUpdate, {on});
        break;
    case View::TableLegend:
        lgtLogger->Let(kLoggerListAutoUpdate, {on});
        break;
    case View::LoggerList:
        // CreateValue sets the flag when it adds a record while the list is held still. The missed
        // fill is made up here once, before the list arranges again, however many files the batch
        // held.
        if (on && worksListBehind_) {
            worksListBehind_ = false;
            Fill_lgwLogger();
        }
        lgwLogger->Let(kLoggerWorksAutoUpdate, {on});
        break;
    case View::Graph:
        vkgGrafik->Let(GraphMember::autoUpdate, {on});
        break;
    }
}

void frmMain::RefreshGraph() {
    vkgGrafik->Call(GraphMember::Refresh);
}

void frmMain::CheckLegendRow(int16_t Row) {
    lglLogger->Let(kLoggerCheck, {Row, true});
}

// Sets up the controls, opens a file handed over on the command line, places the window and last
// starts the discovery. It runs once, before the first show.
void frmMain::Form_Load() {
    SetIrDATrayIcon(true);
    modGlobal.GlobalSockIrDA = parts_.CreateSockIrDA();
    TableLglID_ = -1;
    TableSetID_ = -1;
    // The stored transport type stays: real adapters sit on serial ports.
    vkgGrafik->Let(GraphMember::fastMode, {true});
    vkgGrafik->Let(GraphMember::autoUpdate, {true});
    vkgGrafik->Let(GraphMember::serveTipsDelay, {kServeTipsDelay});
    vkgGrafik->Let(GraphMember::serveTips, {true});
    vkgGrafik->Let(GraphMember::hasLoggerValuesTable, {modGlobal.ShowGraphTable});
    lgwLogger->Let(kLoggerWorksAutoUpdate, {true});
    lglLogger->Let(kLoggerListAutoUpdate, {true});
    lgtLogger->Let(kLoggerListAutoUpdate, {true});
    setMinimumSize(platform::PixelsFromTwips(kMinWidth), platform::PixelsFromTwips(kMinHeight));
    mshLogger->SetRows(0);
    mshLogger->SetCols(0);
    LoadCaptions();
    shpTabBorder->hide();
    // None marks that no view is chosen yet. If opening the file leaves it so, the start view
    // comes up; until a view is set, Form_Resize arranges nothing.
    CurrentView_ = MainView::None;
    // Only an existing regular file opens: a pipe or a device would hang the window.
    const bool handedOver =
        OpenHandedOverFile(parts_.CommandLineText(), [this](const QString& name) { FileOpen(name); });
    if (CurrentView_ == MainView::None)
        FrameEnabled(MainView::Start);
    // The first placement works from minimumSize(), so the minimum has to be set before this
    // point.
    if (HasStoredPlacement(modGlobal.RegistryBase, Name()))
        FormPosition(*this, modGlobal.RegistryBase, false, kMinWidth, kRestoreMinHeight);
    else
        setGeometry(FirstStartPlacement(screen()->availableGeometry(), minimumSize()));
    // Discovery runs only with the infrared socket as transport, and not when a file was handed
    // over.
    if (modGlobal.ComSettings.Type == static_cast<int32_t>(ComType::ComTypeIrDASocket) && !handedOver) {
        TriggerRunning_ = true;
        TriggerSock().OpenPort();
        TriggerSock().StartSearchTrigger();
    }
}

// May be called at any time: without a running discovery it returns before TriggerSock() could
// create a socket. The flag is cleared first, so a nested call does not close the port twice.
void frmMain::StopDiscovery() {
    if (!TriggerRunning_)
        return;
    TriggerRunning_ = false;
    TriggerSock().StopSearchTrigger();
    TriggerSock().ClosePort();
}

// Made on first use and kept apart from modGlobal.GlobalSockIrDA.
clsSockIrDA& frmMain::TriggerSock() {
    if (!TriggerSock_)
        TriggerSock_ = parts_.CreateSockIrDA();
    return *TriggerSock_;
}

// Cancel becomes 1 only when the user closes the window and ExitProgram returns 7; otherwise it
// keeps the caller's value.
void frmMain::Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) {
    if (UnloadMode == kUnloadByUser && ExitProgram(false) == kDeclined)
        Cancel = 1;
    StopDiscovery();
}

// Cannot be refused: cancel is not looked at. The window is only hidden, and unloaded_ turns
// further calls into no-ops and lets a later close event pass.
void frmMain::Unload() {
    if (unloaded_)
        return;
    int16_t cancel = 0;
    Form_QueryUnload(cancel, kUnloadByCode);
    unloaded_ = true;
    hide();
}

void frmMain::closeEvent(QCloseEvent* event) {
    if (unloaded_) {
        event->accept();
        return;
    }
    // Refused first and accepted only when cancel stays 0, so leaving the block early keeps the
    // window open.
    event->ignore();
    Guarded([&] {
        int16_t cancel = 0;
        Form_QueryUnload(cancel, kUnloadByUser);
        if (cancel == 0) {
            unloaded_ = true;
            event->accept();
        }
    });
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The main toolbar stands along the top edge.
    tlbButtons->resize(width(), tlbButtons->height());
    Guarded([this] { Form_Resize(); });
}

void frmMain::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A change of window state also arranges the view anew; Form_Resize itself leaves out the
    // minimized case.
    if (event->type() == QEvent::WindowStateChange)
        Guarded([this] { Form_Resize(); });
}

bool frmMain::event(QEvent* event) {
    // Qt sends this once no modal dialog blocks the window any longer. The event still goes on to
    // QWidget.
    if (event->type() == QEvent::WindowUnblocked)
        ScheduleHandOvers();
    return QWidget::event(event);
}

// Arranges only the view in front; the others get their layout when a resize finds them current.
void frmMain::Form_Resize() {
    if (isMinimized())
        return;
    WidgetGeometry geometry(*this);
    switch (CurrentView_) {
    case MainView::Start:
        ArrangeStartView(geometry);
        break;
    case MainView::Graph:
        ArrangeGraphView(geometry);
        break;
    case MainView::Setup:
        ArrangeSetupView(geometry);
        break;
    case MainView::LoggerList:
        ArrangeLoggerView(geometry);
        break;
    case MainView::Table:
        ArrangeTableView(geometry);
        break;
    default:
        return;
    }
    // The logo stands in front of the view frames.
    pctLogo->raise();
}

} // namespace ui
