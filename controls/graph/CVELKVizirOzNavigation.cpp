// View navigation of the extended graph control. The view and its history are
// the module's: a step in one instance moves the view of every instance.
#include "CVELKVizirOzCtrl.h"

#include "GraphDataSets.h"

using namespace graph;

// The set check comes first, so without sets the shared view is not touched; a redraw follows only
// when ScrollView returns true.
void CVELKVizirOzCtrl::ScrollBy(ScrollDirection direction) {
    if (hasSets_ && ScrollView(Module(), direction, rightAxisUsed_))
        RedrawIfAutoUpdate();
}

void CVELKVizirOzCtrl::ScrollDown() {
    ScrollBy(ScrollDirection::Down);
}

void CVELKVizirOzCtrl::ScrollLeft() {
    ScrollBy(ScrollDirection::Left);
}

void CVELKVizirOzCtrl::ScrollRight() {
    ScrollBy(ScrollDirection::Right);
}

void CVELKVizirOzCtrl::ScrollUp() {
    ScrollBy(ScrollDirection::Up);
}

// Has no check for sets of its own; the right mouse button makes that check before calling here.
void CVELKVizirOzCtrl::ZoomHistoryBack() {
    if (StepHistoryBack(Module(), rightAxisUsed_))
        RedrawIfAutoUpdate();
}

void CVELKVizirOzCtrl::ZoomHistoryClear() {
    // Only the top index is reset, and this empties the history for every instance.
    Module().HistoryTop = -1;
}

void CVELKVizirOzCtrl::ZoomHistorySnapshot() {
    PushZoomSnapshot(Module(), rightAxisUsed_);
}

void CVELKVizirOzCtrl::ZoomIn() {
    if (!hasSets_)
        return;
    // Unlike ZoomOut, this has no result to test, so it is followed by a redraw request each time.
    ZoomViewIn(Module(), rightAxisUsed_);
    RedrawIfAutoUpdate();
}

void CVELKVizirOzCtrl::ZoomOut() {
    if (hasSets_ && ZoomViewOut(Module(), rightAxisUsed_))
        RedrawIfAutoUpdate();
}

void CVELKVizirOzCtrl::GetZooIndex(int setID, int& From, int& To) const {
    // Both outputs are set before the lookup, so an unknown id still leaves them defined.
    From = To = 0;
    if (const SetRecord* set = FindSet(Module(), setID)) {
        From = set->FromIndex;
        To = set->ToIndex;
    }
}
