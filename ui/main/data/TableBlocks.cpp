/*
 * Finds a record's block by the marks in the grid's column data and cuts a block out of the grid.
 */
#include "TableBlocks.h"

#include "platform/widgets/FlexGrid.h"

namespace ui {
namespace {

constexpr int32_t kValueColumnMark = -1;
constexpr int32_t kXMark = -2;
constexpr int32_t kYMark = -3;

} // namespace

std::optional<int32_t> FindBlock(const platform::FlexGrid& grid, int16_t record, Channel channel, int32_t Width) {
    const int32_t cols = grid.Cols();
    for (int32_t c = 0; c + Width <= cols; ++c) {
        if (grid.ColData(c) != record || grid.ColData(c + 2) != kValueColumnMark)
            continue;
        if (channel == Channel::X && grid.ColData(c + 1) != kXMark)
            continue;
        if (channel == Channel::Y && grid.ColData(c + 1) != kYMark)
            continue;
        return c;
    }
    return std::nullopt;
}

void RemoveColumns(platform::FlexGrid& grid, int32_t First, int32_t Width) {
    const int32_t cols = grid.Cols();
    // Going from the last column down leaves those still to move in place: with 8 columns, First 2
    // and Width 3, column 4 goes to 7, then 3 to 6, then 2 to 5.
    for (int32_t k = 0; k < Width; ++k)
        grid.SetColPosition(First + Width - 1 - k, cols - 1 - k);
    grid.SetCols(cols - Width);
}

} // namespace ui
