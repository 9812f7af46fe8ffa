#pragma once

#include "CurveWalk.h"
#include "InParallel.h"
#include "PixelCanvas.h"

#include <QColor>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <vector>

// Paints what a curve walk decides: its segments and its markers.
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
// segment is drawn with both end pixels, so the pixels stay the same. With a
// canvas the lines go straight into its pixels in the colour given, and a
// chain's step into the neighbouring column only widens the two columns'
// lines; else they go through the painter with its pen.
class SegmentSink {
public:
    SegmentSink(QPainter& painter, CurveDetail detail, PixelCanvas* canvas, QRgb colour)
        : painter_(painter), detail_(detail), canvas_(canvas), colour_(colour) {}
    ~SegmentSink() { Flush(); }
    SegmentSink(const SegmentSink&) = delete;
    SegmentSink& operator=(const SegmentSink&) = delete;

    void Segment(const QPoint& from, const QPoint& to) {
        // The common cases of a dense curve, kept inline: the chain goes on in its column or the next one.
        if (columnOpen_ && from == columnEnd_ && detail_ == CurveDetail::PerColumn) {
            if (to.x() == from.x()) {
                columnMin_ = std::min(columnMin_, to.y());
                columnMax_ = std::max(columnMax_, to.y());
                columnEnd_ = to;
                return;
            }
            if (canvas_ && (to.x() == from.x() + 1 || to.x() == from.x() - 1)) {
                StepToNeighbour(to);
                return;
            }
        }
        StartSegment(from, to);
    }
    void Flush();

private:
    void StartSegment(const QPoint& from, const QPoint& to);
    void StepToNeighbour(const QPoint& to);
    void OpenColumn(const QPoint& end, int min, int max);
    void CloseColumn();

    QPainter& painter_;
    CurveDetail detail_;
    PixelCanvas* canvas_;
    QRgb colour_;
    std::vector<QLine> lines_;
    bool columnOpen_ = false;
    QPoint columnEnd_; // where the chain of the open column stands
    int columnMin_ = 0;
    int columnMax_ = 0;
};

// Filled S x S squares in one colour, centred on points. Squares that follow
// one another in a pixel column and touch are drawn as one rectangle.
class MarkerLayer {
public:
    explicit MarkerLayer(int32_t size) : size_(size) {}
    void Add(const QPoint& centre);
    void Draw(QPainter& painter, const QColor& colour, PixelCanvas* canvas);

private:
    void CloseSpan();

    int32_t size_;
    bool spanOpen_ = false;
    int32_t spanX_ = 0; // left edge
    int32_t spanTop_ = 0;
    int32_t spanBottom_ = 0; // inclusive
    std::vector<QRect> rects_;
};

// Where a walk's results for one set go: segments into the sink (none for an
// invisible set), markers into the layer. Hot points are searched later.
struct CurveVisitor {
    SegmentSink* lines;
    MarkerLayer& markers;
    void Segment(const QPoint& from, const QPoint& to) {
        if (lines)
            lines->Segment(from, to);
    }
    void Marker(const QPoint& centre) { markers.Add(centre); }
    void HotPoint(const QPoint&, int32_t, int32_t) {}
};

struct CurvePaint {
    CurveDetail detail = CurveDetail::PerColumn;
    // Where solid 1-pixel lines go straight into pixels; else the painter's pen draws them.
    PixelCanvas* lineCanvas = nullptr;
    // Where markers go straight into pixels; else the painter fills them.
    PixelCanvas* canvas = nullptr;
    QColor colour;
    bool visible = true;
    int32_t markerSize = 5;
};

// One set's curve as walk(visitor) decides it: its segments, then its markers.
template <typename Walk> CurveIndexes PaintCurve(QPainter& painter, const CurvePaint& paint, Walk walk) {
    // Lines through the painter go over what the canvas keeps.
    if (paint.canvas && !paint.lineCanvas && paint.visible)
        paint.canvas->Flush();
    MarkerLayer markers(paint.markerSize);
    CurveIndexes indexes;
    {
        SegmentSink lines(painter, paint.detail, paint.lineCanvas, paint.colour.rgba());
        CurveVisitor visitor{paint.visible ? &lines : nullptr, markers};
        indexes = walk(visitor);
    }
    markers.Draw(painter, paint.colour, paint.canvas);
    return indexes;
}

// Draws curves 0 .. count - 1 one after another by draw(k, layer). A run of
// curves that go wholly into the canvas (onCanvas(k)) is drawn at once, each
// into a layer of its own that the canvas then makes in the curves' order, so
// the pixels are the same; the others get a null layer and are drawn in turn.
template <typename OnCanvas, typename Draw>
void DrawInOrder(PixelCanvas* canvas, size_t count, OnCanvas onCanvas, Draw draw) {
    std::vector<PixelCanvas> layers;
    for (size_t k = 0; k < count;) {
        size_t end = k;
        while (canvas && end < count && onCanvas(end))
            ++end;
        if (end - k < 2) {
            draw(k, nullptr);
            ++k;
            continue;
        }
        layers.clear();
        for (size_t j = k; j < end; ++j)
            layers.push_back(canvas->Layer());
        InParallel(static_cast<int32_t>(end - k), [&](int32_t j) { draw(k + j, &layers[j]); });
        canvas->MakeLayers(layers);
        k = end;
    }
}

} // namespace graph
