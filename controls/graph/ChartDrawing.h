#pragma once

#include "CurveDrawing.h"
#include "GraphModule.h"

#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>

// The chart: value axes, time axis, grid, curves with markers and tool tips.
// It records what navigation and the mouse need: the plot rectangle, the ranges
// and steps it labelled, each set's first and last point in view and the hot points.
namespace graph {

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
};

QColor ColourOf(OleColor color);

void DrawChart(QPainter& painter, const QRect& bounds, const ChartOptions& options, GraphModule& module);

// The rectangle left below the captions of the sets, which only paper and the
// clipboard picture show.
QRect DrawCaptionBlock(QPainter& painter, const QRect& bounds, const ChartOptions& options,
                       const GraphModule& module);

} // namespace graph
