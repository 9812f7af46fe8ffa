#pragma once

#include "GraphRecords.h"
#include "HotPoints.h"

#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QRect>

// The data that every instance of the control in the process shares: destroying
// any instance empties the lists for all of them.
namespace graph {

class LoggerValuesList;

struct GraphModule {
    GraphModule();

    std::vector<SetRecord> SetList;
    std::vector<ToolTipRecord> ToolTipList;
    std::vector<SeparatorRecord> SeparatorList;
    HotPoints HotPointList;

    GraphRange ViewRange;
    GraphRange FullRange;
    GraphRange AxisRange;
    int32_t LeftDecimals = 0;
    int32_t RightDecimals = 0;

    std::array<ZoomSnapshot, ZoomHistorySize> ZoomHistory{};
    int32_t HistoryTop = -1;

    PlotRectangle PlotRect;
    double ValueStep = 0.0;
    double RightValueStep = 0.0;
    double TimeStep = 0.0; // days

    // The values table: one list for the module, a child of the control that made it.
    QPointer<LoggerValuesList> ValuesList;
    QFont TableFont;
    QRect TableStrip;
    QRect TableRect;

    // The mouse position last reported, and the one the tool-tip and follow timers examine.
    QPoint LastMousePos;
    QPoint TipMousePos;

    bool Printing = false;
    bool PrintInColour = false;
    bool RenderingToClipboard = false;

    // Empties the four lists, as the destruction of any instance does.
    void ReleaseAll();
};

GraphModule& Module();

// The history push of a navigation step: at the full history the newest entry is overwritten.
void PushZoomSnapshot(GraphModule& module, bool rightAxisUsed);

// Copies the bounds of a view to or from the history; the right axis's only while it is used.
void CopyViewBounds(const GraphRange& from, GraphRange& to, bool rightAxisUsed);

// Value ranges of an empty set list, also the start of the module.
constexpr double EmptyYmax = 10.0;
constexpr double EmptyYmin = -10.0;

} // namespace graph
