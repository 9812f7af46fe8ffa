#pragma once

#include "CurveWalk.h"

#include <QColor>
#include <QPainter>
#include <QRect>

#include <vector>

// Paints what a curve walk decides: its segments as polylines and its markers.
namespace graph {

enum class CurveDetail {
    // Where several points fall into one pixel column, only the column's first,
    // lowest, highest and last point are drawn: with 1-pixel pens that gives the
    // pixels of every segment.
    PerColumn,
    EveryPoint,
};

// Draws segments in batches. Per column, a chain of vertical segments in one
// pixel column becomes one line from its lowest to its highest pixel: each
// segment is drawn with both end pixels, so the pixels stay the same.
class SegmentSink {
public:
    SegmentSink(QPainter& painter, CurveDetail detail) : painter_(painter), detail_(detail) {}
    ~SegmentSink() { Flush(); }
    SegmentSink(const SegmentSink&) = delete;
    SegmentSink& operator=(const SegmentSink&) = delete;

    void Segment(const QPoint& from, const QPoint& to);
    void Flush();

private:
    void CloseColumn();

    QPainter& painter_;
    CurveDetail detail_;
    std::vector<QLine> lines_;
    bool columnOpen_ = false;
    QPoint columnEnd_; // where the chain of the open column stands
    int columnMin_ = 0;
    int columnMax_ = 0;
};

// Filled S x S squares in one colour, centred on points. Many markers are
// written into an image of their extent and drawn in one go.
class MarkerLayer {
public:
    MarkerLayer(int32_t size, const QRect& clip) : size_(size), clip_(clip) {}
    void Add(const QPoint& centre);
    void Draw(QPainter& painter, const QColor& colour) const;

private:
    int32_t size_;
    QRect clip_;
    std::vector<QPoint> topLefts_;
};

} // namespace graph
