/*
 * Keeps the display order of a list's rows and turns it into frame positions and a scroll range.
 * PlaceScrollBar decides whether the rows overflow the surface, and its result suits the scrolled
 * argument of Stack, which lays out all rows. Scroll then only moves the existing frames when the
 * bar's value changes.
 */
#include "RowStack.h"

#include "Rounding.h"

#include "platform/Twips.h"

#include <QScrollBar>

#include <algorithm>

namespace kertix {
namespace {

} // namespace

void RowStack::Remove(int16_t index) {
    const auto found = std::find(order_.begin(), order_.end(), index);
    if (found != order_.end())
        order_.erase(found);
}

bool RowStack::PlaceScrollBar(const ElementArray& frames, QScrollBar& bar, const Surface& surface, float top) const {
    // Count includes one element that is not a row, so a count of 1 means an empty list.
    const int rows = frames.Count() - 1;
    if (rows < 1) {
        bar.hide();
        return false;
    }
    int32_t total = RoundHalfEven(top);
    for (int16_t n : order_)
        if (const RowElement* frame = frames.Find(n))
            total = RoundHalfEven(static_cast<float>(total) + frame->Height());
    if (surface.scaleHeight >= static_cast<float>(total)) {
        bar.hide();
        return false;
    }
    const auto pixels = [](float twips) { return platform::PixelsFromTwips(RoundHalfEven(twips)); };
    bar.setGeometry(pixels(surface.scaleWidth - kScrollBarWidth), 0, pixels(kScrollBarWidth),
                    pixels(surface.scaleHeight));
    bar.show();
    // The floor of 1 keeps the division below from hitting zero when the rows have almost no
    // height. With 10 rows, a total of 3300 and a height of 2000, the average is 330, visible is 5
    // and the maximum is 11 - 5 = 6, which puts rows 6 to 10 in view.
    const int32_t average = std::max(1, RoundHalfEven(static_cast<double>(total) / rows));
    const int32_t visible = RoundHalfEven(surface.height / static_cast<double>(average) - 1);
    bar.setMaximum(frames.Count() - visible);
    return true;
}

void RowStack::Stack(const ElementArray& frames, int first, bool scrolled, float top,
                     const std::function<void(int16_t n, RowElement& frame, float y)>& place) const {
    float y = top;
    // k counts positions in the order, even those without a frame, so first must be a position too
    // and not a count of frames found.
    for (size_t k = 0; k < order_.size(); ++k) {
        const int16_t n = order_[k];
        RowElement* frame = frames.Find(n);
        if (!frame)
            continue;
        // place runs before the height is read, so a height it changes still moves the rows below.
        place(n, *frame, y);
        const bool hidden = scrolled && static_cast<int>(k) < first;
        frame->SetVisible(!hidden);
        if (!hidden)
            y += frame->Height();
    }
}

void RowStack::Scroll(const ElementArray& frames, const QScrollBar& bar, float top) const {
    // The bar counts from 1: value 1 hides nothing, value 3 hides the first two positions.
    const int first = bar.value() - 1;
    float y = top;
    for (size_t k = 0; k < order_.size(); ++k) {
        RowElement* frame = frames.Find(order_[k]);
        if (!frame)
            continue;
        frame->SetTop(y);
        const bool hidden = static_cast<int>(k) < first;
        frame->SetVisible(!hidden);
        if (!hidden)
            y += frame->Height();
    }
}

} // namespace kertix
