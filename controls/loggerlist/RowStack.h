#pragma once

#include "ElementArray.h"

#include <cstdint>
#include <functional>
#include <vector>

class QScrollBar;

namespace kertix {

// The list controls' rows in display order, stacked from a top offset and
// scrolled by whole rows with the scroll bar at the right edge.
class RowStack {
public:
    static constexpr float kScrollBarWidth = 225;

    // The surface the rows stack on, in twips.
    struct Surface {
        float scaleWidth;
        float scaleHeight;
        float height; // the control's own height
    };

    const std::vector<int16_t>& Order() const { return order_; }
    void Append(int16_t index) { order_.push_back(index); }
    void InsertFirst(int16_t index) { order_.insert(order_.begin(), index); }
    // Only the first occurrence; an index not in the order changes nothing.
    void Remove(int16_t index);
    void Clear() { order_.clear(); }

    // Shows the scroll bar at the right edge when the rows below top do not fit
    // (and sets its Max for the rows in view), hides it otherwise; false when
    // there is no row, or it is hidden.
    bool PlaceScrollBar(const ElementArray& frames, QScrollBar& bar, const Surface& surface, float top) const;
    // Stacks the rows from top: place puts row n's frame at y; rows before
    // first are hidden when the list is scrolled, and take no room.
    void Stack(const ElementArray& frames, int first, bool scrolled, float top,
               const std::function<void(int16_t n, RowElement& frame, float y)>& place) const;
    // Restacks the frames from the scroll position only.
    void Scroll(const ElementArray& frames, const QScrollBar& bar, float top) const;

private:
    std::vector<int16_t> order_;
};

} // namespace kertix
