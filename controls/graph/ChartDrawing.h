#pragma once

#include "AxisSteps.h"

#include "CurveDrawing.h"
#include "GraphModule.h"
#include "TableLayout.h"

#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>

#include <optional>

// The chart: value axes, time axis, grid, curves with markers and tool tips.
// It records what navigation and the mouse need: the plot rectangle, the ranges
// and steps it labelled, each set's first and last point in view and the hot points.
namespace graph {

// The values table as the drawing meets it; the control answers.
class ChartTable {
public:
    virtual ~ChartTable() = default;
    // The table stands beside this drawing's plot.
    virtual bool Shown() = 0;
    // Measures the columns in the drawing's font, keeps the strip and returns the plot's share of rest.
    virtual QRect Layout(const QFont& font, const QRect& rest) = 0;
    // After the curves: the table's rectangle beside the plot; on screen the
    // list is created (in the drawing's font) and filled when needed and moved there.
    virtual void Place(const QFont& font, const PlotRectangle& plot) = 0;
};

struct ChartOptions {
    QFont font;
    OleColor backColor = 0xFFFFFF;
    OleColor foreColor = 0x000000;
    bool hRasterVisible = true;
    bool vRasterVisible = true;
    bool serveTips = false;
    bool rightAxisUsed = false;
    QString printDate;
    CurveDetail detail = CurveDetail::PerColumn;
    ChartTable* table = nullptr;
    // The x of the table's lock line, while a position is pinned.
    std::optional<int32_t> lockX;
    // Written by the caption block on paper when it drew a caption.
    PrintStrip* printStrip = nullptr;
    // On paper the page is white unless it keeps the control's background.
    bool pageInBackColor = false;
    // The rounding of the label-step counts.
    double (*roundWhole)(double) = RoundHalfAway;
};

QColor ColourOf(OleColor color);

void DrawChart(QPainter& painter, const QRect& bounds, const ChartOptions& options, GraphModule& module);

// The rectangle left below the captions of the sets, which only paper and the
// clipboard picture show.
QRect DrawCaptionBlock(QPainter& painter, const QRect& bounds, const ChartOptions& options,
                       const GraphModule& module);

} // namespace graph
