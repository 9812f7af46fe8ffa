#pragma once

#include "GraphRecords.h"
#include "GraphStrings.h"

#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// The values table as printed beside the chart: the point of the lock (or
// point 0) in the grey middle row, the points before and after it above and
// below, rows beyond the set's ends empty.
namespace graph {

struct PrintedTableLayout {
    // Texts as measured and drawn: padded with two spaces on both sides.
    TableTitles titles;
    bool second = false;
    int32_t x0 = 0, x1 = 0, x2 = 0, x3 = 0, xe = 0;
    int32_t top = 0, bottom = 0;
    int32_t titleHeight = 0; // of the values title
    int32_t R = 0;           // row height
    int32_t H = 0;           // height below the first row
    int32_t J = 0;           // data rows
    int32_t S = 0;           // the grey row
    int32_t rem = 0;         // what the rows leave, added to the header

    int32_t HeaderBottom() const { return top + rem + R; }
    int32_t RowTop(int32_t k) const { return HeaderBottom() + k * R; }
    // The point that row k shows around point a of a set of count points; none for an empty row.
    std::optional<int32_t> PointOfRow(int32_t k, int32_t a, int32_t count) const;
};

// tableRect is the page's table rectangle (right and bottom exclusive); the
// titles are the table's column titles; second: a second value column.
PrintedTableLayout LayOutPrintedTable(const QFont& font, const QRect& tableRect, const TableTitles& titles,
                                      bool second);

struct PrintedColumn {
    OleColor colour = 0;
    PointArray values;
    int32_t count = 0;
};

// Draws the table around point a; the dates are the first set's. The caller
// clips to the table's rectangle.
void DrawPrintedTable(QPainter& painter, const QFont& font, const PrintedTableLayout& layout, int32_t a,
                      const PointArray& dates, const PrintedColumn& first,
                      const std::optional<PrintedColumn>& second);

} // namespace graph
