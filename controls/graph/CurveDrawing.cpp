#include "CurveDrawing.h"

#include <QImage>

#include <algorithm>

namespace graph {
namespace {

// Below this many squares, drawing them one by one is cheaper than an image.
constexpr size_t kMarkersForImage = 256;
// Points kept per polyline before it is drawn, so long curves need no large buffer.
constexpr size_t kPolylineBatch = 8192;

} // namespace

void PolylineSink::Segment(const QPoint& from, const QPoint& to) {
    if (points_.empty() || points_.back() != from) {
        Flush();
        points_.push_back(from);
        columnStart_ = 0;
        columnMin_ = columnMax_ = from.y();
    }
    Append(to);
}

void PolylineSink::Append(const QPoint& p) {
    if (detail_ == CurveDetail::PerColumn && p.x() == points_[columnStart_].x()) {
        // A run in one column covers the pixels from its lowest to its highest
        // point however it wanders; first, lowest, highest, last give the same.
        columnMin_ = std::min(columnMin_, p.y());
        columnMax_ = std::max(columnMax_, p.y());
        points_.resize(columnStart_ + 1);
        points_.push_back({p.x(), columnMin_});
        points_.push_back({p.x(), columnMax_});
        points_.push_back(p);
        return;
    }
    if (points_.size() >= kPolylineBatch) {
        const QPoint last = points_.back();
        Flush();
        points_.push_back(last);
    }
    columnStart_ = points_.size();
    columnMin_ = columnMax_ = p.y();
    points_.push_back(p);
}

void PolylineSink::Flush() {
    if (points_.size() >= 2)
        painter_.drawPolyline(points_.data(), static_cast<int>(points_.size()));
    points_.clear();
    columnStart_ = 0;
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
