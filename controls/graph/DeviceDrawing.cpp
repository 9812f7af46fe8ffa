/*
 * Lets a drawing for another device run on the shared module and then undoes its traces.
 * ScreenDrawingKept copies the records when it is made and writes them back in its destructor, so
 * it must be made before the drawing and outlive it. DeviceTable keeps the strip from Layout,
 * which Place needs to build the rectangle.
 */
#include "DeviceDrawing.h"

#include <tuple>

namespace graph {

ScreenDrawingKept::ScreenDrawingKept(GraphModule& module)
    : module_(module), plotRect_(module.PlotRect), axisRange_(module.AxisRange), valueStep_(module.ValueStep),
      rightValueStep_(module.RightValueStep), timeStep_(module.TimeStep), hotPoints_(module.HotPointList) {
    for (const SetRecord& set : module.SetList)
        indexes_.emplace_back(set.FromIndex, set.ToIndex);
}

ScreenDrawingKept::~ScreenDrawingKept() {
    module_.PlotRect = plotRect_;
    module_.AxisRange = axisRange_;
    module_.ValueStep = valueStep_;
    module_.RightValueStep = rightValueStep_;
    module_.TimeStep = timeStep_;
    // Moving is enough here, since this object's copy is not needed again.
    module_.HotPointList = std::move(hotPoints_);
    // A drawing adds and removes no set.
    for (size_t i = 0; i < indexes_.size() && i < module_.SetList.size(); ++i)
        std::tie(module_.SetList[i].FromIndex, module_.SetList[i].ToIndex) = indexes_[i];
}

QRect DeviceTable::Layout(const QFont& font, const QRect& rest) {
    const TableLayoutResult layout = TableLayout(font, rest, columns_, printing_);
    strip_ = layout.strip;
    return layout.plot;
}

void DeviceTable::Place(const QFont&, const PlotRectangle& plot) {
    rect_ = TableRectangle(plot, strip_);
}

} // namespace graph
