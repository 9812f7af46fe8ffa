#pragma once

#include "GraphRecords.h"

#include <QFont>
#include <QRect>

#include <cstdint>

// The strip that the values table takes at the right of the drawing, with its
// column widths measured in the drawing's font.
namespace graph {

struct TableColumnWidths {
    int32_t DateColumnWidth = 0;
    int32_t TimeColumnWidth = 0;
    int32_t ValueColumnWidth = 0;
};

// Where the caption block on paper last ended and the page's bottom: while
// printing the strip spans these in place of the rest's top and bottom.
struct PrintStrip {
    int32_t top = 0;
    int32_t bottom = 0;
};

struct TableLayoutResult {
    TableColumnWidths widths;
    QRect strip; // TableStrip
    QRect plot;  // what is left for the plot
};

// Rectangles as x, y, width, height, their right and bottom ends exclusive.
// rest is the rectangle below the captions; columns is 3, or 4 with a second set;
// printing gives the strip's top and bottom on a page.
TableLayoutResult TableLayout(const QFont& font, const QRect& rest, int columns,
                              const PrintStrip* printing = nullptr);

// The list beside the plot: from 5 pixels right of it to 17 pixels short of the strip's right end.
QRect TableRectangle(const PlotRectangle& plot, const QRect& strip);

} // namespace graph
