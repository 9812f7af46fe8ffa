#include "GraphModule.h"

#include "GraphDateTime.h"

namespace graph {
namespace {

// The right axis starts apart from the left one; the full range never learns another value for it.
constexpr double InitialY2max = 20.0;
constexpr double InitialY2min = -21.0;
// The table's face: Arial on the original's systems, its metric twin here, at the default size.
const char* const kTableFace = "Liberation Sans";

} // namespace

GraphModule::GraphModule() {
    ViewRange = {EmptyYmax, EmptyYmin, InitialY2max, InitialY2min, CurrentOleDate(), CurrentOleDate()};
    AxisRange.Xmin = ViewRange.Xmin;
    AxisRange.Xmax = ViewRange.Xmax;
    FullRange = ViewRange;
    FullRange.Xmin = FullRange.Xmax = CurrentOleDate();
    TableFont = QFont(QString::fromLatin1(kTableFace));
    TableFont.setStyleHint(QFont::SansSerif);
    TableFont.setWeight(QFont::Normal);
}

void GraphModule::ReleaseAll() {
    SetList.clear();
    ToolTipList.clear();
    SeparatorList.clear();
    HotPointList.Clear();
}

GraphModule& Module() {
    static GraphModule module;
    return module;
}

void PushZoomSnapshot(GraphModule& module, bool rightAxisUsed) {
    if (module.HistoryTop < ZoomHistorySize - 1)
        ++module.HistoryTop;
    CopyViewBounds(module.ViewRange, module.ZoomHistory[static_cast<size_t>(module.HistoryTop)],
                   rightAxisUsed);
}

void CopyViewBounds(const GraphRange& from, GraphRange& to, bool rightAxisUsed) {
    to.Ymax = from.Ymax;
    to.Ymin = from.Ymin;
    to.Xmax = from.Xmax;
    to.Xmin = from.Xmin;
    if (rightAxisUsed) {
        to.Y2max = from.Y2max;
        to.Y2min = from.Y2min;
    }
}

} // namespace graph
