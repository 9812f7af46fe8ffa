#pragma once

#include <QImage>
#include <QLine>
#include <QPainter>
#include <QRect>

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

    void Line(const QLine& line, QRgb colour);
    void Fill(const QRect& rect, QRgb colour);

private:
    PixelCanvas(uchar* bits, qsizetype bytesPerLine, const QRect& clip)
        : bits_(bits), bytesPerLine_(bytesPerLine), clip_(clip) {}
    void Put(int x, int y, QRgb colour) {
        reinterpret_cast<QRgb*>(bits_ + y * bytesPerLine_)[x] = colour;
    }

    uchar* bits_;
    qsizetype bytesPerLine_;
    QRect clip_;
};

} // namespace graph
