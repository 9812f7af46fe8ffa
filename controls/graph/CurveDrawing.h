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

// Joins consecutive segments into polylines; a gap (a separator, a jump) starts a new one.
class PolylineSink {
public:
    PolylineSink(QPainter& painter, CurveDetail detail) : painter_(painter), detail_(detail) {}
    ~PolylineSink() { Flush(); }
    PolylineSink(const PolylineSink&) = delete;
    PolylineSink& operator=(const PolylineSink&) = delete;

    void Segment(const QPoint& from, const QPoint& to);
    void Flush();

private:
    void Append(const QPoint& p);

    QPainter& painter_;
    CurveDetail detail_;
    std::vector<QPoint> points_;
    size_t columnStart_ = 0; // first point of the current pixel column in points_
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
