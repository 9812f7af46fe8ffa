#include "CurveDrawing.h"

#include <QImage>

#include <algorithm>

namespace graph {
namespace {

// Below this many squares, drawing them one by one is cheaper than an image.
constexpr size_t kMarkersForImage = 256;
// Lines kept before they are drawn, so long curves need no large buffer.
constexpr size_t kLineBatch = 8192;

} // namespace

void SegmentSink::Segment(const QPoint& from, const QPoint& to) {
    const bool vertical = detail_ == CurveDetail::PerColumn && from.x() == to.x();
    if (vertical && columnOpen_ && from == columnEnd_) {
        columnMin_ = std::min(columnMin_, to.y());
        columnMax_ = std::max(columnMax_, to.y());
        columnEnd_ = to;
        return;
    }
    CloseColumn();
    if (vertical) {
        columnOpen_ = true;
        columnEnd_ = to;
        columnMin_ = std::min(from.y(), to.y());
        columnMax_ = std::max(from.y(), to.y());
        return;
    }
    lines_.emplace_back(from, to);
    if (lines_.size() >= kLineBatch)
        Flush();
}

void SegmentSink::CloseColumn() {
    if (!columnOpen_)
        return;
    lines_.emplace_back(columnEnd_.x(), columnMin_, columnEnd_.x(), columnMax_);
    columnOpen_ = false;
}

void SegmentSink::Flush() {
    CloseColumn();
    if (!lines_.empty())
        painter_.drawLines(lines_.data(), static_cast<int>(lines_.size()));
    lines_.clear();
}

void MarkerLayer::Add(const QPoint& centre) {
    const int32_t a = size_ / 2;
    const QPoint topLeft = centre - QPoint(a, a);
    if (topLefts_.empty() || topLefts_.back() != topLeft)
        topLefts_.push_back(topLeft);
}

void MarkerLayer::Draw(QPainter& painter, const QColor& colour) const {
    if (topLefts_.size() < kMarkersForImage) {
        for (const QPoint& p : topLefts_)
            painter.fillRect(QRect(p, QSize(size_, size_)), colour);
        return;
    }
    QRect extent;
    for (const QPoint& p : topLefts_)
        extent |= QRect(p, QSize(size_, size_));
    extent &= clip_;
    if (extent.isEmpty())
        return;
    QImage image(extent.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QRgb pixel = colour.rgba();
    for (const QPoint& p : topLefts_) {
        const QRect square = QRect(p, QSize(size_, size_)).intersected(extent);
        for (int y = square.top(); y <= square.bottom(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y - extent.top()));
            std::fill(line + (square.left() - extent.left()), line + (square.right() - extent.left() + 1), pixel);
        }
    }
    painter.drawImage(extent.topLeft(), image);
}

} // namespace graph
