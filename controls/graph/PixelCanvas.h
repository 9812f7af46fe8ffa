#pragma once

#include <QImage>
#include <QLine>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <optional>

// Opaque 1-pixel lines and filled rectangles written straight into the pixels of
// a 32-bit image: a dense chart draws tens of thousands of short lines, and the
// painter's per-line cost would dominate its redraw. Lines include both end
// pixels and are clipped to a rectangle before they are walked.
namespace graph {

class PixelCanvas {
public:
    // A canvas over the painter's device when that is a 32-bit image drawn
    // without a transform (an image being painted on is never shared: a copy
    // taken meanwhile is a deep one); none otherwise (printer, widget, picture).
    static std::optional<PixelCanvas> For(QPainter& painter, const QRect& clip);

    void Line(const QLine& line, QRgb colour) {
        if (line.x1() == line.x2())
            Column(line.x1(), line.y1(), line.y2(), colour);
        else
            SlantedLine(line, colour);
    }
    void Fill(const QRect& rect, QRgb colour);

    // The common line of a dense chart: pixels y1 .. y2 of one column.
    void Column(int x, int y1, int y2, QRgb colour) {
        if (x < clip_.left() || x > clip_.right())
            return;
        const int top = std::max(std::min(y1, y2), clip_.top());
        const int bottom = std::min(std::max(y1, y2), clip_.bottom());
        for (int y = top; y <= bottom; ++y)
            Put(x, y, colour);
    }

private:
    void SlantedLine(const QLine& line, QRgb colour);

    PixelCanvas(uchar* bits, qsizetype bytesPerLine, const QRect& clip)
        : bits_(bits), bytesPerLine_(bytesPerLine), clip_(clip) {}
    void Put(int x, int y, QRgb colour) { reinterpret_cast<QRgb*>(bits_ + y * bytesPerLine_)[x] = colour; }

    uchar* bits_;
    qsizetype bytesPerLine_;
    QRect clip_;
};

} // namespace graph
