// The graph view: navigation by the zoom buttons and the key pad, the graph's
// keys, focus and mouse, the value tool tip, and printing.
#include "ui/main/frmMain.h"

#include "FocusWatch.h"
#include "ListMembers.h"
#include "ValueToolTip.h"
#include "frmToolTip.h"

#include "core/ErrorBox.h"
#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "core/WindowFunctions.h"
#include "platform/Clock.h"
#include "platform/Twips.h"
#include "platform/widgets/PrintSetup.h"
#include "ui/main/GraphMembers.h"
#include "ui/main/HandlerGuard.h"
#include "ui/main/HostedControl.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <cmath>

using namespace Qt::StringLiterals;

namespace ui {
namespace {

constexpr int32_t kKeys = 0x68030000;
constexpr int16_t kCtrlC = 3;
constexpr int16_t kSpace = 32;
constexpr int32_t kToolTipPosition = 13;
constexpr int32_t kPrintDate = 327;
constexpr double kTipRight = 100;
constexpr double kTipBelow = 200;
constexpr double kTipLeftEdge = 20;
constexpr double kTipScreenMargin = 100;

// The key pad's events by their position, with the graph's methods they call.
struct PadCommand {
    int position;
    // Called in the order listed, without arguments.
    std::initializer_list<int32_t> graphCalls;
};
using namespace GraphMember;
// Positions 4 and 7 do the same: they rescan the range and then drop the zoom history.
const PadCommand kPadCommands[] = {
    {0, {ScrollUp}},
    {1, {ScrollDown}},
    {2, {ScrollLeft}},
    {3, {ScrollRight}},
    {4, {rescanMinMax, ZoomHistoryClear}},
    {5, {ZoomIn}},
    {6, {ZoomOut}},
    {7, {rescanMinMax, ZoomHistoryClear}},
    {8, {ZoomHistoryBack}},
};

double Twips(int pixels) {
    return static_cast<double>(platform::TwipsFromPixels(pixels));
}

} // namespace

void frmMain::BindGraphView() {
    connect(cmdZoomIn, &QPushButton::clicked, this, [this] { Guarded([this] { vkgGrafik->Call(ZoomIn); }); });
    connect(cmdZoomOut, &QPushButton::clicked, this,
            [this] { Guarded([this] { vkgGrafik->Call(ZoomOut); }); });
    // The lambda may keep a reference to its command, because the table is static and outlives the
    // bindings.
    for (const PadCommand& command : kPadCommands)
        kbGrafik->Bind(command.position, [this, &command](QVariantList&) {
            for (int32_t call : command.graphCalls)
                vkgGrafik->Call(call);
            // The graph's picture has moved or been rescaled, so a tip placed for a point before
            // the call would no longer fit it.
            HideToolTip();
        });
    vkgGrafik->Bind(GraphEvent::KeyPress,
                    [this](QVariantList& a) { vkgGrafik_KeyPress(static_cast<int16_t>(a[0].toInt())); });
    vkgGrafik->Bind(GraphEvent::MouseActivity, [this](QVariantList&) { HideToolTip(); });
    vkgGrafik->Bind(GraphEvent::MouseOverValue, [this](QVariantList& a) {
        vkgGrafik_MouseOverValue(a[0].toInt(), a[1].toInt(), a[2].toFloat(), a[3].toFloat());
    });
    // Gaining or losing the focus runs the same handler with true or false; UnbindGraphView
    // removes the watch through the same widget.
    new FocusWatch(
        vkgGrafik->Widget(), [this] { vkgGrafik_Focus(true); }, [this] { vkgGrafik_Focus(false); });
    neighbours_.PrintView = [this](int16_t) { PrintView(); };
}

void frmMain::UnbindGraphView() {
    FocusWatch::Remove(vkgGrafik->Widget());
}

void frmMain::vkgGrafik_Focus(bool gotFocus) {
    // The border and the key pad's kKeys property follow the focus together.
    shpTabBorder->setVisible(gotFocus);
    kbGrafik->Let(kKeys, {gotFocus});
}

void frmMain::vkgGrafik_KeyPress(int16_t KeyAscii) {
    if (KeyAscii == kCtrlC)
        vkgGrafik->Call(ClipControl);
    else if (KeyAscii == kSpace)
        vkgGrafik->Let(hasLoggerValuesTable, {!vkgGrafik->Get(hasLoggerValuesTable).toBool()});
}

void frmMain::HideToolTip() {
    // The tip is created by the first ShowToolTip, so the pointer is null until then.
    if (toolTip_ && toolTip_->isVisible())
        toolTip_->hide();
}

// The mouse position comes in twips of the graph.
void frmMain::vkgGrafik_MouseOverValue(int32_t setID, int32_t Index, float MouseX, float MouseY) {
    // Has to come before the threshold test: a line that is not drawn has set id -1, and a setID
    // of -1 would match it.
    if (setID < 0)
        return;
    const ThresholdSettings& t = modGlobal.Threshold;
    // Gives the line's row in the legend, 1 for Max, 2 for the middle value, 3 for Min, and 0 when
    // the set is no threshold line.
    const int16_t line = setID == t.MaxSetID ? 1 : setID == t.MiddleSetID ? 2 : setID == t.MinSetID ? 3 : 0;
    // Trapped because ValueToolTipText throws for a point outside the series; text and placement
    // are both inside, so no tip is shown after such an error.
    TrapAndContinue(kToolTipPosition, [&] {
        RefreshGraph();
        const int16_t i = FindLogger(QString(), setID, static_cast<int32_t>(FindMode::ByAnySetID));
        if (i < 0 && line == 0)
            return;
        QString text;
        // Threshold lines belong to no record, so i may be -1 here; their text comes from the
        // legend, and Loggers is read only in the other branch.
        if (line != 0) {
            text = lglLogger->Get(ListMember::TresholdLineValue, {line}).toString();
        } else {
            const LoggerRecord& r = modGlobal.Loggers.at(static_cast<size_t>(i));
            text = ValueToolTipText(r, setID, Index,
                                    lglLogger->Get(ListMember::LoggerName, {r.LegendRow}).toString());
        }
        // The graph's top left corner on the screen, turned into twips, is added to the mouse
        // position to give screen coordinates.
        const QPoint graph = vkgGrafik->Widget().mapToGlobal(QPoint(0, 0));
        ShowToolTip(text, Twips(graph.x()) + MouseX, Twips(graph.y()) + MouseY);
    });
}

// Above the mouse point (in twips of the screen), centred on it, kept on the screen sideways only.
void frmMain::ShowToolTip(const QString& text, double mouseX, double mouseY) {
    if (!toolTip_)
        toolTip_ = std::make_unique<frmToolTip>();
    // The text goes in before the label's size is read, as the placement below depends on that
    // size.
    toolTip_->SetText(text);
    const QSize label = toolTip_->lblToolTip().size();
    // With the mouse at 3000 and a label 1000 twips wide, x is 3000 - 500 + 100 = 2600.
    double x = std::round(mouseX - Twips(label.width()) / 2 + kTipRight);
    const double y = std::round(mouseY - Twips(label.height()) + kTipBelow);
    const QRect screen = vkgGrafik->Widget().screen()->geometry();
    const double screenRight = Twips(screen.x() + screen.width());
    if (x < 0)
        x = kTipLeftEdge;
    // With the screen's right edge at 28800 and the same label, an x of 28200 would end at 29200,
    // so it becomes 28800 - 1000 - 100 = 27700. Tested after the left edge, so this limit wins for
    // a label wider than the screen.
    if (x + Twips(label.width()) > screenRight)
        x = screenRight - Twips(label.width()) - kTipScreenMargin;
    toolTip_->move(platform::PixelsFromTwips(static_cast<int32_t>(x)),
                   platform::PixelsFromTwips(static_cast<int32_t>(y)));
    toolTip_->show();
    SetTopMost(*toolTip_, true);
    // Puts the focus on the graph after the tip's window is shown, so key presses keep going to
    // the graph.
    vkgGrafik->Widget().setFocus();
}

void frmMain::PrintView() {
    if (CurrentView_ == MainView::Graph) {
        const QDate today = platform::CurrentClock().Now().date();
        // The date is set before PrintDiagram is called, so that the printout can carry it.
        vkgGrafik->Let(printDate, {LangText(kPrintDate) + u' ' + today.toString(modGlobal.DateFormat)});
        vkgGrafik->Call(PrintDiagram, {modGlobal.PrintColor});
    } else if (CurrentView_ == MainView::Table) {
        // The table is not printed: the dialog is shown and its choice not used.
        platform::ShowPrintSetup({this});
    }
}

} // namespace ui
