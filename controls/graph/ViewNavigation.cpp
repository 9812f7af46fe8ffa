/*
 * Changes the visible range of the chart by zooming, scrolling and stepping back. Each operation
 * that alters the view first pushes a snapshot of it, and StepHistoryBack restores the latest one.
 * Zooming out and scrolling stop at FullRange and report false, without a snapshot, when there is
 * nothing to do. ZoomToPixels instead converts a pixel rectangle through AxisRange, and is the
 * only one here to compute new bounds for the right axis.
 */
#include "ViewNavigation.h"

namespace graph {
namespace {

constexpr double kZoomInShare = 0.125;
// A sixth of the narrowed span equals an eighth of the span before it, so zooming out reverses
// zooming in: 0 to 80 becomes 10 to 70, then 0 to 80 again, unless a limit cuts it.
constexpr double kZoomOutShare = 0.16666666666666666;

// Moves both bounds towards the limit by one step, or onto it when the step would pass it.
void MoveUpTo(double& bound, double& other, double step, double limit) {
    // The same shift goes to both bounds, which keeps the span. With bound 95, step 10 and limit
    // 100 the shift is 5.
    const double shift = bound + step < limit ? step : limit - bound;
    bound += shift;
    other += shift;
}

void MoveDownTo(double& bound, double& other, double step, double limit) {
    // With bound 3, step 10 and limit 0 the shift is 3.
    const double shift = bound - step > limit ? step : bound - limit;
    bound -= shift;
    other -= shift;
}

// The value at pixel offset of an axis from its upper end down to its lower one.
double Between(double upper, double lower, double pixels, double offset) {
    // Pixels count downwards while values fall: from 100 to 0 over 200 pixels, offset 50 is 75.
    return upper - (upper - lower) / pixels * offset;
}

} // namespace

bool StepHistoryBack(GraphModule& module, bool rightAxisUsed) {
    // HistoryTop is the index of the latest snapshot, and a negative one means the history is
    // empty.
    if (module.HistoryTop < 0)
        return false;
    CopyViewBounds(module.ZoomHistory[static_cast<size_t>(module.HistoryTop)], module.ViewRange,
                   rightAxisUsed);
    --module.HistoryTop;
    return true;
}

void ZoomViewIn(GraphModule& module, bool rightAxisUsed) {
    // Must come before the bounds change, or stepping back would restore the zoomed view.
    PushZoomSnapshot(module, rightAxisUsed);
    GraphRange& view = module.ViewRange;
    // Both shares are taken before any bound moves, so each side gives up the same amount and the
    // centre stays.
    const double d = (view.Ymax - view.Ymin) * kZoomInShare;
    const double t = (view.Xmax - view.Xmin) * kZoomInShare;
    view.Ymax -= d;
    view.Ymin += d;
    view.Xmax -= t;
    view.Xmin += t;
}

bool ZoomViewOut(GraphModule& module, bool rightAxisUsed) {
    GraphRange& view = module.ViewRange;
    const GraphRange& full = module.FullRange;
    // Tested before the snapshot, so a zoom without effect leaves no entry in the history. Exact
    // comparison works because the clamping below assigns the full bounds themselves.
    if (view.Ymax == full.Ymax && view.Ymin == full.Ymin && view.Xmin == full.Xmin && view.Xmax == full.Xmax)
        return false;
    PushZoomSnapshot(module, rightAxisUsed);
    const double d = (view.Ymax - view.Ymin) * kZoomOutShare;
    const double t = (view.Xmax - view.Xmin) * kZoomOutShare;
    // Each bound is limited on its own, so a view that touches one edge still grows on the other
    // side.
    view.Ymax = view.Ymax + d < full.Ymax ? view.Ymax + d : full.Ymax;
    view.Ymin = view.Ymin - d > full.Ymin ? view.Ymin - d : full.Ymin;
    view.Xmax = view.Xmax + t < full.Xmax ? view.Xmax + t : full.Xmax;
    view.Xmin = view.Xmin - t > full.Xmin ? view.Xmin - t : full.Xmin;
    return true;
}

bool ScrollView(GraphModule& module, ScrollDirection direction, bool rightAxisUsed) {
    GraphRange& view = module.ViewRange;
    const GraphRange& full = module.FullRange;
    // Only the edge in the scroll direction counts; the other three may be at their limits.
    const bool atLimit = direction == ScrollDirection::Up     ? view.Ymax == full.Ymax
                         : direction == ScrollDirection::Down ? view.Ymin == full.Ymin
                         : direction == ScrollDirection::Left ? view.Xmin == full.Xmin
                                                              : view.Xmax == full.Xmax;
    if (atLimit)
        return false;
    PushZoomSnapshot(module, rightAxisUsed);
    switch (direction) {
    case ScrollDirection::Up:
        // The bound that meets the limit goes first; the opposite one merely follows.
        MoveUpTo(view.Ymax, view.Ymin, module.ValueStep, full.Ymax);
        break;
    case ScrollDirection::Down:
        MoveDownTo(view.Ymin, view.Ymax, module.ValueStep, full.Ymin);
        break;
    case ScrollDirection::Left:
        MoveDownTo(view.Xmin, view.Xmax, module.TimeStep, full.Xmin);
        break;
    case ScrollDirection::Right:
        MoveUpTo(view.Xmax, view.Xmin, module.TimeStep, full.Xmax);
        break;
    }
    return true;
}

void ZoomToPixels(GraphModule& module, QPoint topLeft, QPoint bottomRight, bool rightAxisUsed) {
    PushZoomSnapshot(module, rightAxisUsed);
    const PlotRectangle& plot = module.PlotRect;
    const GraphRange& axis = module.AxisRange;
    GraphRange& view = module.ViewRange;
    // H and W are divisors below, so the plot must have a height and a width.
    const double H = plot.bottom - plot.top;
    const double W = plot.right - plot.left;
    view.Ymax = Between(axis.Ymax, axis.Ymin, H, topLeft.y() - plot.top);
    view.Ymin = Between(axis.Ymax, axis.Ymin, H, bottomRight.y() - plot.top);
    if (rightAxisUsed) {
        view.Y2max = Between(axis.Y2max, axis.Y2min, H, topLeft.y() - plot.top);
        view.Y2min = Between(axis.Y2max, axis.Y2min, H, bottomRight.y() - plot.top);
    }
    // Pixels and time both grow to the right, so the offset is added to the lower bound: on an
    // axis from 0 to 10 over 500 pixels, offset 100 is 2.
    view.Xmin = axis.Xmin + (axis.Xmax - axis.Xmin) / W * (topLeft.x() - plot.left);
    view.Xmax = axis.Xmin + (axis.Xmax - axis.Xmin) / W * (bottomRight.x() - plot.left);
}

} // namespace graph
