#pragma once

#include <QImage>
#include <QLine>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Opaque 1-pixel lines and filled rectangles written straight into the pixels of
// a 32-bit image: a dense chart draws tens of thousands of short lines, and the
// painter's per-line cost would dominate its redraw. Lines include both end
// pixels and are clipped to a rectangle before they are walked.
//
// A chart of many curves, each across the whole width, would fetch every line of
// the image from memory once per curve. Kept by strips, the writes are made strip
// of columns by strip: each strip's pixels are fetched once for all the curves.
namespace graph {

// Pixels y1 .. y2 of one column.
struct ColumnSpan {
    int x, y1, y2;
};

// A line between neighbouring columns is two column pieces, the pixels that the
// walk along its rows gives: the rows above the middle in the column of the end
// with the lower y, the rest (a middle row too) in the other end's column.
struct NeighbourStep {
    ColumnSpan low, high; // around the end with the lower y and the other one
};
inline NeighbourStep SplitNeighbourStep(const QPoint& a, const QPoint& b) {
    const QPoint& low = a.y() <= b.y() ? a : b;
    const QPoint& high = a.y() <= b.y() ? b : a;
    const int64_t rows = int64_t{high.y()} - low.y();
    const int mid = static_cast<int>(low.y() + (rows + 1) / 2);
    return {{low.x(), low.y(), std::max(mid - 1, low.y())}, {high.x(), mid, high.y()}};
}

class PixelCanvas {
public:
    // A canvas over the painter's device when that is a 32-bit image drawn
    // without a transform (an image being painted on is never shared: a copy
    // taken meanwhile is a deep one); none otherwise (printer, widget, picture).
    static std::optional<PixelCanvas> For(QPainter& painter, const QRect& clip);

    PixelCanvas(PixelCanvas&&) = default;
    PixelCanvas& operator=(PixelCanvas&&) = default;
    ~PixelCanvas();

    // From now on writes are kept and made at Flush(), strip by strip, each
    // strip's in the order they came: the pixels end as if made at once.
    void KeepByStrips();
    // Makes the kept writes (and goes on keeping), so that the painter may draw over them.
    void Flush();

    // For a canvas that keeps by strips: a canvas over the same pixels that keeps
    // its writes apart, so that curves can be walked at once, each into a layer
    // of its own; they are made by MakeLayers.
    PixelCanvas Layer() const;
    // Makes this canvas's kept writes, then the layers' in their order, strip by
    // strip with the strips in parallel; the layers are left empty.
    void MakeLayers(std::span<PixelCanvas> layers);

    void Line(const QLine& line, QRgb colour) {
        const int64_t dx = int64_t{line.x2()} - line.x1();
        if (dx == 0) {
            Column(line.x1(), line.y1(), line.y2(), colour);
        } else if (dx == 1 || dx == -1) {
            const NeighbourStep step = SplitNeighbourStep(line.p1(), line.p2());
            Column(step.low.x, step.low.y1, step.low.y2, colour);
            Column(step.high.x, step.high.y1, step.high.y2, colour);
        } else if (keeping_) {
            Keep(Write::Kind::Line, line.x1(), line.y1(), line.x2(), line.y2(), colour);
        } else {
            SlantedLine(line, colour, clip_);
        }
    }
    void Fill(const QRect& rect, QRgb colour);

    // The common line of a dense chart: pixels y1 .. y2 of one column.
    void Column(int x, int y1, int y2, QRgb colour) {
        if (x < clip_.left() || x > clip_.right())
            return;
        if (keeping_) {
            strips_[static_cast<unsigned>(x - clip_.left()) / kStripWidth].push_back(
                {Write::Kind::Column, x, y1, x, y2, colour});
            return;
        }
        WriteColumn(x, y1, y2, colour, clip_);
    }

private:
    struct Write {
        enum class Kind : uint8_t { Column, Line, Fill } kind;
        int x1, y1, x2, y2; // the column's or line's ends, the rectangle's corners
        QRgb colour;
    };
    // Columns per strip: a strip of the image's rows stays in the processor's cache.
    static constexpr unsigned kStripWidth = 128;

    void WriteColumn(int x, int y1, int y2, QRgb colour, const QRect& clip) {
        const int top = std::max(std::min(y1, y2), clip.top());
        const int bottom = std::min(std::max(y1, y2), clip.bottom());
        for (int y = top; y <= bottom; ++y) {
            Put(x, y, colour);
            // A curve goes on to the right in about the same rows: their next memory line is asked for now.
            __builtin_prefetch(
                reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(Row(y) + x) + kLineBytes), 1);
        }
    }

    void SlantedLine(const QLine& line, QRgb colour, const QRect& clip);
    void WriteFill(const QRect& rect, QRgb colour, const QRect& clip);
    // Kept in every strip that the columns x1 .. x2 (either order) reach.
    void Keep(Write::Kind kind, int x1, int y1, int x2, int y2, QRgb colour);
    // Makes the writes kept for strip s.
    void MakeStrip(size_t s);
    void Make(const Write& write, const QRect& clip);
    using Strips = std::vector<std::vector<Write>>;
    // The strips of drawings and layers past, kept so that a redraw allocates nothing.
    static std::vector<Strips>& SpareStrips();

    PixelCanvas(uchar* bits, qsizetype bytesPerLine, const QRect& clip)
        : bits_(bits), bytesPerLine_(bytesPerLine), clip_(clip) {}
    // How far right of a pixel its row is fetched ahead: one memory line, only
    // asked for, so it may lie past the image.
    static constexpr uintptr_t kLineBytes = 64;
    QRgb* Row(int y) const { return reinterpret_cast<QRgb*>(bits_ + y * bytesPerLine_); }
    void Put(int x, int y, QRgb colour) { Row(y)[x] = colour; }

    uchar* bits_;
    qsizetype bytesPerLine_;
    QRect clip_;
    bool keeping_ = false;
    Strips strips_;
};

} // namespace graph
