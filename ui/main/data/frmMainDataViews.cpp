// The data views' events: the lists, the popup menu and the search count bound
// to their handlers, each behind the window's guard.
#include "ui/main/frmMain.h"

#include "FocusWatch.h"
#include "ListMembers.h"

#include "ui/main/HandlerGuard.h"
#include "ui/main/HostedControl.h"

#include <QAction>
#include <QLineEdit>
#include <QScrollBar>

namespace ui {
namespace {

// The events deliver their arguments as variants in a list; rows and buttons are handed on as
// 16-bit numbers.
int16_t Int16(const QVariant& value) {
    return static_cast<int16_t>(value.toInt());
}

} // namespace

// Connects each control once to its handler. The handlers take plain numbers or string lists, so
// the lambdas unpack the event's arguments, and one handler can serve several events.
void frmMain::BindDataViews() {
    neighbours_.LoggerToolbarClick = [this](int16_t button) { tlbLoggerButtons_ButtonClick(button); };

    lgwLogger->Bind(WorksEvent::LoggerReadClick,
                    [this](QVariantList& a) { lgwLogger_LoggerReadClick(Int16(a[0])); });
    lgwLogger->Bind(WorksEvent::LoggerStartClick,
                    [this](QVariantList& a) { lgwLogger_LoggerStartClick(Int16(a[0])); });
    lgwLogger->Bind(WorksEvent::LoggerOnLineClick,
                    [this](QVariantList& a) { lgwLogger_LoggerOnLineClick(Int16(a[0])); });
    lgwLogger->Bind(WorksEvent::LoggerValueMouseUp,
                    [this](QVariantList& a) { lgwLogger_LoggerValueMouseUp(Int16(a[0]), Int16(a[1])); });
    lgwLogger->Bind(WorksEvent::DragNewFile,
                    [this](QVariantList& a) { lgwLogger_DragNewFile(a[0].toStringList()); });

    // Pairs each tick event with its channel, so that one handler covers Main, X and Y. The same
    // pairs serve the second legend further down, with another handler.
    const std::pair<int, Channel> checks[] = {{ListEvent::LoggerCheckClick, Channel::Main},
                                              {ListEvent::LoggerCheckXClick, Channel::X},
                                              {ListEvent::LoggerCheckYClick, Channel::Y}};
    // The channel is captured by value, because the loop's variable is gone by the time the event
    // arrives.
    for (auto [event, channel] : checks)
        lglLogger->Bind(event,
                        [this, channel](QVariantList& a) { lglLogger_CheckClick(channel, Int16(a[0])); });
    const std::pair<int, Channel> swatches[] = {{ListEvent::LoggerColorClick, Channel::Main},
                                                {ListEvent::LoggerColorXClick, Channel::X},
                                                {ListEvent::LoggerColorYClick, Channel::Y}};
    for (auto [event, channel] : swatches)
        lglLogger->Bind(event,
                        [this, channel](QVariantList& a) { lglLogger_ColorClick(channel, Int16(a[0])); });
    lglLogger->Bind(ListEvent::LoggerTresholdCheckClick,
                    [this](QVariantList& a) { lglLogger_LoggerTresholdCheckClick(Int16(a[0])); });
    lglLogger->Bind(ListEvent::LoggerTresholdColorClick,
                    [this](QVariantList& a) { lglLogger_LoggerTresholdColorClick(Int16(a[0])); });
    // Both legends share these two handlers. A right click in either stores its row and opens the
    // popup without the charge entry.
    for (HostedControl* legend : {lglLogger.get(), lgtLogger.get()}) {
        legend->Bind(ListEvent::LoggerValueMouseUp,
                     [this](QVariantList& a) { Legend_LoggerValueMouseUp(Int16(a[0]), Int16(a[1])); });
        // Files dropped on a legend open as those dropped on the list do.
        legend->Bind(ListEvent::DragNewFile,
                     [this](QVariantList& a) { lgwLogger_DragNewFile(a[0].toStringList()); });
    }
    for (auto [event, channel] : checks)
        lgtLogger->Bind(event,
                        [this, channel](QVariantList& a) { lgtLogger_CheckClick(channel, Int16(a[0])); });
    BindGraphView();

    // Qt calls these lambdas straight from its signals, so each handler is wrapped in Guarded on
    // the spot.
    connect(mnuCharge, &QAction::triggered, this, [this] { Guarded([this] { mnuCharge_Click(); }); });
    connect(mnuDelete, &QAction::triggered, this, [this] { Guarded([this] { mnuDelete_Click(); }); });

    connect(txtLoggerCounter, &QLineEdit::textChanged, this,
            [this] { Guarded([this] { txtLoggerCounter_Change(); }); });
    // The pointer is not kept: UnbindDataViews takes the watch off through the line edit it was
    // made for.
    new FocusWatch(
        *txtLoggerCounter, [this] { txtLoggerCounter_GotFocus(); }, [this] { txtLoggerCounter_LostFocus(); });
    // Qt sends valueChanged for changes made by code as well as by the user.
    connect(vsbLoggerCounter, &QScrollBar::valueChanged, this,
            [this] { Guarded([this] { vsbLoggerCounter_Change(); }); });
    // Comes for a user's action only, such as an arrow or page click, and before valueChanged, as
    // Qt announces the action while the old value still stands.
    connect(vsbLoggerCounter, &QScrollBar::actionTriggered, this,
            [this](int action) { Guarded([&] { vsbLoggerCounter_ActionTriggered(action); }); });
}

// The window's own hiding at its end takes the focus away: no handler may run then.
void frmMain::UnbindDataViews() {
    // Only the two focus watches, here and on the graph, are taken off; the signal connections and
    // event bindings stay.
    FocusWatch::Remove(*txtLoggerCounter);
    UnbindGraphView();
}

} // namespace ui
