// The view switch, the main toolbar with its twin buttons, and help.
#include "frmMain.h"

#include "GraphMembers.h"
#include "HandlerGuard.h"
#include "HostedControl.h"
#include "ManualFiles.h"

#include "core/ExitProgram.h"
#include "core/GlobalState.h"
#include "platform/DocumentOpener.h"
#include "platform/MessageBox.h"
#include "resources/ProgramVersion.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace ui {
namespace {

// The same number as Button::Print; it indexes both the toolbar button and its twin in cmdHotKey.
constexpr int kPrintButton = 9;
constexpr int32_t kHelpMissing = 414;
constexpr int32_t kManualNotOpened = 9113;
// A box without a title of its own carries the program's name.
const QString kProgramName = u"Morvale"_s;

namespace Button {
constexpr int16_t Exit = 2;
constexpr int16_t Open = 3;
constexpr int16_t Logger = 4;
constexpr int16_t Table = 5;
constexpr int16_t Graph = 6;
constexpr int16_t Export = 7;
constexpr int16_t Setup = 8;
constexpr int16_t Print = 9;
constexpr int16_t Help = 10;
} // namespace Button

// False for a folder as well as for a missing path, so neither is taken for a manual.
bool IsFile(const QString& path) {
    return QFileInfo(path).isFile();
}

} // namespace

// Each view frame is shown or hidden by comparing its own constant with View, so switching needs
// no knowledge of the view before. A value that matches none hides them all.
void frmMain::FrameEnabled(int16_t View) {
    CurrentView_ = View;
    Form_Resize();
    fraMain->setVisible(View == MainView::Start);
    const bool graph = View == MainView::Graph;
    // The graph updates itself only while its view is shown.
    vkgGrafik->Let(GraphMember::autoUpdate, {graph});
    fraGrafik->setVisible(graph);
    kbGrafik->Widget().setVisible(graph);
    cmdZoomOut->setVisible(graph);
    cmdZoomIn->setVisible(graph);
    setWindowTitle(View == MainView::Setup
                       ? LangText(101) + u' ' +
                             resources::VersionPart(resources::ProgramMajor(), resources::ProgramRevision())
                       : modGlobal.AppTitle);
    fraParameter->setVisible(View == MainView::Setup);
    // Each switch to the setup view selects the first logger again; an empty list has no entry to
    // select and is left alone.
    if (View == MainView::Setup && cboLoggerIDtoClear->count() > 0)
        cboLoggerIDtoClear->setCurrentIndex(0);
    fraLogger->setVisible(View == MainView::LoggerList);
    fraTabelle->setVisible(View == MainView::Table);
    // Printing is offered in the graph view only, so the button and its twin must change together.
    tlbButtons->SetButtonVisible(kPrintButton, graph);
    cmdHotKey[kPrintButton]->setVisible(graph);
}

void frmMain::tlbButtons_ButtonClick(int16_t Index) {
    // Hot keys arrive here too, without passing through the toolbar, so this check makes a
    // disabled toolbar block both ways in.
    if (!tlbButtons->isEnabled())
        return;
    switch (Index) {
    case Button::Exit:
        ExitProgram(false);
        break;
    case Button::Open:
        FileOpen(QString());
        break;
    case Button::Logger:
        FrameEnabled(MainView::LoggerList);
        break;
    case Button::Table:
        FrameEnabled(MainView::Table);
        break;
    case Button::Graph:
        FrameEnabled(MainView::Graph);
        break;
    case Button::Export:
        // The hook may be unset; the click then does nothing.
        if (neighbours_.ShowExport)
            neighbours_.ShowExport();
        break;
    case Button::Setup:
        FrameEnabled(MainView::Setup);
        break;
    case Button::Print:
        // Passes on the view last set by FrameEnabled, so the receiver can tell what to print.
        if (neighbours_.PrintView)
            neighbours_.PrintView(CurrentView_);
        break;
    case Button::Help:
        ShowManual();
        break;
    // Numbers without a case, such as 1, are ignored.
    default:
        break;
    }
}

void frmMain::cmdHotKey_Click(int16_t Index) {
    tlbButtons_ButtonClick(Index);
}

// Unlike cmdHotKey_Click, this forwards the index to a hook without looking at whether the main
// toolbar is enabled.
void frmMain::cmdHotKeyLogger_Click(int16_t Index) {
    if (neighbours_.LoggerToolbarClick)
        neighbours_.LoggerToolbarClick(Index);
}

void frmMain::ShowManual() {
    const ManualCandidates manual =
        ManualFiles(modGlobal.AppPath, modGlobal.AppHelpFile, modGlobal.LanguageBase);
    // The PDF is preferred and the CHM used only when there is no PDF; the path stays empty when
    // neither exists.
    QString path;
    if (IsFile(manual.pdf))
        path = manual.pdf;
    else if (IsFile(manual.chm))
        path = manual.chm;
    if (path.isEmpty()) {
        platform::ShowMessageBox(LangText(kHelpMissing), platform::MsgBoxStyle::OkOnly, kProgramName);
        return;
    }
    // Handles pending events, such as repaints, before the document is opened. Other handlers can
    // run here, so the path is already settled in a local variable.
    QCoreApplication::processEvents();
    if (!platform::OpenDocument(path))
        platform::ShowMessageBox(LangText(kManualNotOpened).arg(path), platform::MsgBoxStyle::Exclamation,
                                 modGlobal.AppTitle);
}

} // namespace ui
