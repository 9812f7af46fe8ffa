/*
 * Merges a curve's pixels into fewer draw calls before they reach the painter or the canvas. A
 * segment either widens the open column, which stays open while the chain goes on, or is passed on
 * by itself; marker squares grow one open span in the same way. The last column or span is held
 * back, so Flush and Draw close it before they paint.
 */
#include "CurveDrawing.h"

#include <algorithm>

namespace graph {
namespace {

// Lines kept before they are drawn, so long curves need no large buffer.
constexpr size_t kLineBatch = 8192;

} // namespace

void SegmentSink::StartSegment(const QPoint& from, const QPoint& to) {
    const bool vertical = detail_ == CurveDetail::PerColumn && from.x() == to.x();
    // Only one column can be held, so the old one goes out before OpenColumn overwrites its range.
    CloseColumn();
    if (vertical) {
        OpenColumn(to, std::min(from.y(), to.y()), std::max(from.y(), to.y()));
        return;
    }
    if (canvas_) {
        canvas_->Line(QLine(from, to), colour_);
        return;
    }
    lines_.emplace_back(from, to);
    if (lines_.size() >= kLineBatch)
        Flush();
}

void SegmentSink::StepToNeighbour(const QPoint& to) {
    const NeighbourStep step = SplitNeighbourStep(columnEnd_, to);
    // The halves come as low and high whichever way the chain runs, so x tells which one belongs
    // to the column being left.
    const ColumnSpan& here = step.low.x == columnEnd_.x() ? step.low : step.high;
    const ColumnSpan& there = step.low.x == columnEnd_.x() ? step.high : step.low;
    columnMin_ = std::min(columnMin_, here.y1);
    columnMax_ = std::max(columnMax_, here.y2);
    CloseColumn();
    OpenColumn(to, there.y1, there.y2);
}

void SegmentSink::OpenColumn(const QPoint& end, int min, int max) {
    columnOpen_ = true;
    columnEnd_ = end;
    columnMin_ = min;
    columnMax_ = max;
}

void SegmentSink::CloseColumn() {
    if (!columnOpen_)
        return;
    columnOpen_ = false;
    if (canvas_)
        canvas_->Column(columnEnd_.x(), columnMin_, columnMax_, colour_);
    else
        lines_.emplace_back(columnEnd_.x(), columnMin_, columnEnd_.x(), columnMax_);
}

void SegmentSink::Flush() {
    CloseColumn();
    if (!lines_.empty())
        painter_.drawLines(lines_.data(), static_cast<int>(lines_.size()));
    lines_.clear();
}

void MarkerLayer::Add(const QPoint& centre) {
    const int32_t a = size_ / 2;
    const int32_t left = centre.x() - a, top = centre.y() - a, bottom = top + size_ - 1;
    // The 1 on either side joins squares that touch without overlapping: with size 5, a centre at
    // y 10 covers 8 to 12; one at 15 starts at 13 and extends the span, one at 16 starts at 14 and
    // begins a new one.
    if (spanOpen_ && left == spanX_ && top <= spanBottom_ + 1 && bottom >= spanTop_ - 1) {
        spanTop_ = std::min(spanTop_, top);
        spanBottom_ = std::max(spanBottom_, bottom);
        return;
    }
    CloseSpan();
    spanOpen_ = true;
    spanX_ = left;
    spanTop_ = top;
    spanBottom_ = bottom;
}

void MarkerLayer::CloseSpan() {
    if (spanOpen_)
        rects_.emplace_back(spanX_, spanTop_, size_, spanBottom_ - spanTop_ + 1);
    spanOpen_ = false;
}

void MarkerLayer::Draw(QPainter& painter, const QColor& colour, PixelCanvas* canvas) {
    CloseSpan();
    for (const QRect& r : rects_) {
        if (canvas)
            canvas->Fill(r, colour.rgba());
        else
            painter.fillRect(r, colour);
    }
}

} // namespace graph
