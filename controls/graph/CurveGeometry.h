#pragma once

#include "AxisSteps.h"
#include "GraphDateTime.h"

#include <QPoint>

#include <cstdint>

// Where a drawing puts a set's points: the plot's pixels and the scales of its axes.
namespace graph {

// How a drawing maps a set's points to pixels.
struct CurveGeometry {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    double axisXmin = 0.0; // days
    double xPerSecond = 0.0;
    double topValue = 0.0;
    double yPerUnit = 0.0;
    int32_t markerSize = 5; // S
    bool serveTips = false;
};

// Lifts a whole second that the day fraction missed by a rounding error above it before truncating.
constexpr double kSecondsEpsilon = 0.000005787;

inline int32_t PixelX(const CurveGeometry& g, double date) {
    const double difference = date - g.axisXmin;
    double seconds = TruncateTowardZero(difference * SecondsPerDay + kSecondsEpsilon);
    if (difference < 0)
        seconds -= 1;
    return ToPixel(seconds * g.xPerSecond + g.left);
}

inline int32_t PixelY(const CurveGeometry& g, double value) {
    return ToPixel((g.topValue - value) * g.yPerUnit + g.top);
}

inline QPoint PointPosition(const CurveGeometry& g, double date, double value) {
    return {PixelX(g, date), PixelY(g, value)};
}

// The mirror image of p in centre, kept within pixel range like every position.
inline QPoint MirrorOf(const QPoint& p, const QPoint& centre) {
    return {ToPixel(2.0 * centre.x() - p.x()), ToPixel(2.0 * centre.y() - p.y())};
}

} // namespace graph
