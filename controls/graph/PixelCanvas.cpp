#include "PixelCanvas.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace graph {
namespace {

bool WritableFormat(QImage::Format format) {
    return format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_RGB32 ||
           format == QImage::Format_ARGB32;
}

} // namespace

std::optional<PixelCanvas> PixelCanvas::For(QPainter& painter, const QRect& clip) {
    auto* image = dynamic_cast<QImage*>(painter.device());
    if (!image || !WritableFormat(image->format()) || !painter.deviceTransform().isIdentity())
        return std::nullopt;
    return PixelCanvas(image->bits(), image->bytesPerLine(), clip.intersected(image->rect()));
}

void PixelCanvas::Fill(const QRect& rect, QRgb colour) {
    const QRect r = rect.intersected(clip_);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(bits_ + y * bytesPerLine_);
        std::fill(line + r.left(), line + r.right() + 1, colour);
    }
}

void PixelCanvas::SlantedLine(const QLine& line, QRgb colour) {
    if (clip_.isEmpty())
        return;
    int64_t x0 = line.x1(), y0 = line.y1(), x1 = line.x2(), y1 = line.y2();
    const bool xMajor = std::llabs(x1 - x0) >= std::llabs(y1 - y0);
    // Walk along the major axis; "u" is the major, "v" the minor coordinate.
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
    const int64_t uLow = xMajor ? clip_.left() : clip_.top(), uHigh = xMajor ? clip_.right() : clip_.bottom();
    const int64_t vLow = xMajor ? clip_.top() : clip_.left(), vHigh = xMajor ? clip_.bottom() : clip_.right();
    const int64_t uStart = std::max(x0, uLow), uEnd = std::min(x1, uHigh);
    if (uStart > uEnd)
        return;
    // v(u) = v0 + round((u - u0) * adv / du), halves away from the start, kept
    // as quotient and remainder so each step only adds.
    const int64_t twoDu = std::max<int64_t>(2 * du, 1);
    int64_t quotient = 0, remainder = 0;
    constexpr int64_t kSmall = int64_t{1} << 30;
    if (uStart - x0 < kSmall && adv < kSmall) {
        const int64_t numerator = (uStart - x0) * 2 * adv + du;
        quotient = numerator / twoDu;
        remainder = numerator % twoDu;
    } else {
        // Far off-screen ends: the product needs more than 64 bits.
        const __int128 numerator = static_cast<__int128>(uStart - x0) * 2 * adv + du;
        quotient = static_cast<int64_t>(numerator / twoDu);
        remainder = static_cast<int64_t>(numerator % twoDu);
    }
    auto walk = [&](auto put) {
        for (int64_t u = uStart; u <= uEnd; ++u) {
            const int64_t v = y0 + sv * quotient;
            if (v >= vLow && v <= vHigh)
                put(static_cast<int>(u), static_cast<int>(v));
            remainder += 2 * adv;
            if (remainder >= twoDu) {
                remainder -= twoDu;
                ++quotient;
            }
        }
    };
    if (xMajor)
        walk([&](int u, int v) { Put(u, v, colour); });
    else
        walk([&](int u, int v) { Put(v, u, colour); });
}

} // namespace graph
