#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

// The records of the graph control. Dates are OLE dates: days since 30 Dec 1899.
namespace graph {

// A set's arrays are shared read-only: a drawing keeps the arrays it drew, so
// its hot points still answer after the set changed or went away.
using PointArray = std::shared_ptr<const std::vector<double>>;

class ValueSummary;

// OLE_COLOR: 0x00BBGGRR.
using OleColor = uint32_t;

// The lowest and highest time and value of a set's points; a NaN counts in
// neither. No points leave each low above its high.
struct PointExtent {
    double Xmin = std::numeric_limits<double>::infinity();
    double Xmax = -std::numeric_limits<double>::infinity();
    double Ymin = std::numeric_limits<double>::infinity();
    double Ymax = -std::numeric_limits<double>::infinity();
};

struct SetRecord {
    int32_t setID = 0;
    QString Caption;
    OleColor Color = 0;
    bool BigPoints = false;
    bool AlwaysBigPoints = false;
    bool RightAxis = false;
    bool HasValues = false;
    bool Visible = true;
    PointArray Dates;
    PointArray Values;
    // Made with Values, for the drawing.
    std::shared_ptr<const ValueSummary> Summary;
    // Made with Dates and Values: the range scan reads it, not every point of every set.
    PointExtent Extent;
    int32_t Count = 0;
    int32_t setScaleValue = 100;
    int32_t FromIndex = 0;
    int32_t ToIndex = 0;
    bool IsThreshold = false;
    int32_t setRound = 0;
    // Times in non-decreasing order: the drawing finds the view by binary search.
    bool DatesSorted = true;
};

struct ToolTipRecord {
    int32_t TipID = 0;
    int32_t setID = 0;
    int32_t Index = 0;
    int32_t Alignment = 0;
    QString Text;
};

struct SeparatorRecord {
    int32_t SeparatorID = 0;
    int32_t setID = 0;
    int32_t Index = 0;
};

struct HotPointRecord {
    int32_t PixelX = 0;
    int32_t PixelY = 0;
    int32_t setID = 0;
    int32_t Index = 0;
    bool operator==(const HotPointRecord&) const = default;
};

// The six bounds of a view, of the full range and of the labelled axes; a zoom
// snapshot holds the same six values.
struct GraphRange {
    double Ymax = 0.0;
    double Ymin = 0.0;
    double Y2max = 0.0;
    double Y2min = 0.0;
    double Xmax = 0.0;
    double Xmin = 0.0;
    bool operator==(const GraphRange&) const = default;
};

using ZoomSnapshot = GraphRange;

struct PlotRectangle {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    bool operator==(const PlotRectangle&) const = default;
};

constexpr int32_t ZoomHistorySize = 10000;

// The values table of one control: the host's logger number (0 = empty) and
// the ids of the sets shown (0 = none). Ids, not records: a set may go with
// another instance, and the slot then finds nothing rather than a released set.
struct TableSlot {
    int32_t lglID = 0;
    int32_t FirstSetID = 0;
    int32_t SecondSetID = 0;
};

} // namespace graph
