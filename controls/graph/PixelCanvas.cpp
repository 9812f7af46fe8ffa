/*
 * Writes columns, lines and rectangles into image memory, either at once or later, strip by strip.
 * While keeping, a write is filed under each strip it may touch, and MakeStrip replays it clipped
 * to that strip. Flush replays the strips one after another; MakeLayers does so in parallel,
 * taking in the layers' writes as well. Emptied strip buffers go back to a list per thread for the
 * next canvas.
 */
#include "PixelCanvas.h"

#include "InParallel.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace graph {
namespace {

// An opaque colour has the same 32 bits in these three formats, so it can be stored without
// conversion.
bool WritableFormat(QImage::Format format) {
    return format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_RGB32 ||
           format == QImage::Format_ARGB32;
}

} // namespace

// One list per thread, so taking and returning buffers needs no lock.
std::vector<PixelCanvas::Strips>& PixelCanvas::SpareStrips() {
    thread_local std::vector<Strips> spare;
    return spare;
}

// Kept writes reach the pixels here at the latest, so the canvas has to go before its image does.
// Flushing first also means that spare buffers hold no old writes.
PixelCanvas::~PixelCanvas() {
    Flush();
    if (!strips_.empty())
        SpareStrips().push_back(std::move(strips_));
}

// With an empty clip nothing is kept: writes take the direct way and are clipped to nothing.
void PixelCanvas::KeepByStrips() {
    if (keeping_ || clip_.isEmpty())
        return;
    keeping_ = true;
    if (std::vector<Strips>& spare = SpareStrips(); !spare.empty()) {
        strips_ = std::move(spare.back());
        spare.pop_back();
    }
    // Rounded up: a clip 300 wide gets 3 strips, the last one 44 columns wide. A reused buffer may
    // have had another count.
    strips_.resize((static_cast<unsigned>(clip_.width()) + kStripWidth - 1) / kStripWidth);
}

void PixelCanvas::Flush() {
    if (!keeping_)
        return;
    for (size_t s = 0; s < strips_.size(); ++s)
        MakeStrip(s);
}

// The layer takes the same clip, so its strip s covers the same columns as strip s here;
// MakeLayers relies on that.
PixelCanvas PixelCanvas::Layer() const {
    PixelCanvas layer(bits_, bytesPerLine_, clip_);
    layer.KeepByStrips();
    return layer;
}

// Strips share no column, so parallel strips never write the same pixel. Within a strip the order
// is this canvas first, then the layers, which decides whose colour stays on top.
void PixelCanvas::MakeLayers(std::span<PixelCanvas> layers) {
    InParallel(static_cast<int32_t>(strips_.size()), [&](int32_t s) {
        MakeStrip(s);
        for (PixelCanvas& layer : layers)
            layer.MakeStrip(s);
    });
}

void PixelCanvas::MakeStrip(size_t s) {
    const QRect clip = clip_.intersected(
        QRect(clip_.left() + static_cast<int>(s * kStripWidth), clip_.top(), kStripWidth, clip_.height()));
    for (const Write& write : strips_[s])
        Make(write, clip);
    // Clearing keeps the memory for the next round of writes.
    strips_[s].clear();
}

// A write that crosses strips is stored whole in each of them, with its ends uncut, because a
// slanted line needs its true ends to give the same pixels in every strip.
void PixelCanvas::Keep(Write::Kind kind, int x1, int y1, int x2, int y2, QRgb colour) {
    const int left = std::max(std::min(x1, x2), clip_.left());
    const int right = std::min(std::max(x1, x2), clip_.right());
    if (left > right)
        return;
    const Write write{kind, x1, y1, x2, y2, colour};
    for (unsigned s = static_cast<unsigned>(left - clip_.left()) / kStripWidth;
         s <= static_cast<unsigned>(right - clip_.left()) / kStripWidth; ++s)
        strips_[s].push_back(write);
}

void PixelCanvas::Make(const Write& write, const QRect& clip) {
    switch (write.kind) {
    case Write::Kind::Column:
        WriteColumn(write.x1, write.y1, write.y2, write.colour, clip);
        break;
    case Write::Kind::Line:
        SlantedLine(QLine(write.x1, write.y1, write.x2, write.y2), write.colour, clip);
        break;
    case Write::Kind::Fill:
        WriteFill(QRect(QPoint(write.x1, write.y1), QPoint(write.x2, write.y2)), write.colour, clip);
        break;
    }
}

// Cutting the clip to the image's rectangle is what keeps later writes inside its memory, as they
// check against the clip alone.
std::optional<PixelCanvas> PixelCanvas::For(QPainter& painter, const QRect& clip) {
    auto* image = dynamic_cast<QImage*>(painter.device());
    if (!image || !WritableFormat(image->format()) || !painter.deviceTransform().isIdentity())
        return std::nullopt;
    return PixelCanvas(image->bits(), image->bytesPerLine(), clip.intersected(image->rect()));
}

void PixelCanvas::Fill(const QRect& rect, QRgb colour) {
    if (keeping_)
        Keep(Write::Kind::Fill, rect.left(), rect.top(), rect.right(), rect.bottom(), colour);
    else
        WriteFill(rect, colour, clip_);
}

void PixelCanvas::WriteFill(const QRect& rect, QRgb colour, const QRect& clip) {
    const QRect r = rect.intersected(clip);
    for (int y = r.top(); y <= r.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(bits_ + y * bytesPerLine_);
        std::fill(line + r.left(), line + r.right() + 1, colour);
    }
}

// Clipping moves just the place where the walk starts, not the slope, so a line drawn in pieces by
// strips matches one drawn whole.
void PixelCanvas::SlantedLine(const QLine& line, QRgb colour, const QRect& clip) {
    if (clip.isEmpty())
        return;
    int64_t x0 = line.x1(), y0 = line.y1(), x1 = line.x2(), y1 = line.y2();
    const bool xMajor = std::llabs(x1 - x0) >= std::llabs(y1 - y0);
    // Walk along the major axis; "u" is the major, "v" the minor coordinate.
    if (!xMajor) {
        std::swap(x0, y0);
        std::swap(x1, y1);
    }
    // Starting at the lower major end makes a line the same whichever end is given first.
    if (x1 < x0) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const int64_t du = x1 - x0;
    const int64_t adv = std::llabs(y1 - y0);
    const int64_t sv = y1 < y0 ? -1 : 1;
    const int64_t uLow = xMajor ? clip.left() : clip.top(), uHigh = xMajor ? clip.right() : clip.bottom();
    const int64_t vLow = xMajor ? clip.top() : clip.left(), vHigh = xMajor ? clip.bottom() : clip.right();
    const int64_t uStart = std::max(x0, uLow), uEnd = std::min(x1, uHigh);
    if (uStart > uEnd)
        return;
    // v(u) = v0 + round((u - u0) * adv / du), halves away from the start, kept
    // as quotient and remainder so each step only adds.
    const int64_t twoDu = std::max<int64_t>(2 * du, 1);
    int64_t quotient = 0, remainder = 0;
    constexpr int64_t kSmall = int64_t{1} << 30;
    // Below 2^30 each, the doubled product stays under 2^61 and fits in 64 bits.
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
    // From (0,0) to (10,3), twoDu is 20 and the remainder starts at 10 and grows by 6: 16 at u =
    // 1, then 22 at u = 2, which becomes 2 and moves v to 1.
    auto walk = [&](auto put) {
        for (int64_t u = uStart; u <= uEnd; ++u) {
            const int64_t v = y0 + sv * quotient;
            if (v >= vLow && v <= vHigh)
                put(static_cast<int>(u), static_cast<int>(v));
            // adv is at most du, so one subtraction is enough to bring the remainder back below
            // twoDu.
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
