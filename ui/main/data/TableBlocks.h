#pragma once

#include "LegendTexts.h"

#include <cstdint>
#include <optional>

namespace platform {
class FlexGrid;
}

// The blocks of columns that the table fill appends to the grid, found again
// by the fill's marks: the record index in a block's first column, -2 (X) or
// -3 (Y) in its second, -1 in its third.
namespace ui {

// The first column of the record's first block of the channel, Width columns
// wide. A block starts only where its third column is marked -1, so an
// unmarked column of another block (value 0) is never taken for record 0's.
std::optional<int32_t> FindBlock(const platform::FlexGrid& grid, int16_t record, Channel channel, int32_t Width);

// Takes columns First to First + Width - 1 out, the other columns keeping
// their order; the grid has no removal, so the block moves to the end and the
// column count is cut.
void RemoveColumns(platform::FlexGrid& grid, int32_t First, int32_t Width);

} // namespace ui
