#pragma once

#include <QImage>
#include <QLine>
#include <QRect>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

// The 1-pixel line as the chart wrote it into an image before joins between
// neighbouring columns were taken as column pieces: every line walked along its
// major axis, both ends included, clipped pixel by pixel. Kept only as the
// reference the drawing is compared with.
namespace graph_test::reference {

inline void PixelLine(QImage& image, const QRect& clip, const QLine& line, QRgb colour) {
    if (clip.isEmpty())
        return;
    int64_t x0 = line.x1(), y0 = line.y1(), x1 = line.x2(), y1 = line.y2();
    const bool xMajor = std::llabs(x1 - x0) >= std::llabs(y1 - y0);
    if (!xMajor) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    if (x1 < x0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const int64_t du = x1 - x0;
    const int64_t adv = std::llabs(y1 - y0);
    const int64_t sv = y1 < y0 ? -1 : 1;
    const int64_t uLow = xMajor ? clip.left() : clip.top(), uHigh = xMajor ? clip.right() : clip.bottom();
    const int64_t vLow = xMajor ? clip.top() : clip.left(), vHigh = xMajor ? clip.bottom() : clip.right();
    const int64_t twoDu = std::max<int64_t>(2 * du, 1);
    for (int64_t u = std::max(x0, uLow); u <= std::min(x1, uHigh); ++u) {
        // v(u) = v0 + round((u - u0) * adv / du), halves away from the start.
        const __int128 numerator = static_cast<__int128>(u - x0) * 2 * adv + du;
        const int64_t v = y0 + sv * static_cast<int64_t>(numerator / twoDu);
        if (v < vLow || v > vHigh)
            continue;
        const int x = static_cast<int>(xMajor ? u : v), y = static_cast<int>(xMajor ? v : u);
        reinterpret_cast<QRgb*>(image.scanLine(y))[x] = colour;
    }
}

} // namespace graph_test::reference
