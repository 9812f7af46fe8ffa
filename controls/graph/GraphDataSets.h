#pragma once

#include "GraphModule.h"

#include <QString>

#include <span>

// The data methods of the control on the module's lists. None reports an error:
// an identifier that names no record leaves the call without effect.
namespace graph {

int32_t AddSetRecord(GraphModule& module, const QString& caption, OleColor color, bool bigPoints,
                     int32_t alwaysBigPoints);

// A horizontal line at the value: two points at the current time, which the
// range scan stretches over the other sets' time range. Visible is bit 0 of
// visible, the right axis bit 1.
int32_t AddThresholdSet(GraphModule& module, OleColor color, int32_t visible, bool bigPoints, double value);

// A cut in the curve of the set before the point; neither needs to exist.
int32_t AddSeparatorRecord(GraphModule& module, int32_t setID, int32_t index);

// The first set of the list with the id, or none.
SetRecord* FindSet(GraphModule& module, int32_t setID);

// Copies the points into every set with the id. Count beyond the arrays given
// reads no further than they reach: the missing points are zero.
void SetValuesOf(GraphModule& module, int32_t setID, std::span<const double> dates,
                 std::span<const double> values, int32_t count, int32_t setScaleValue, int32_t setRound);

// Removes the set with its tool tips, and the separators of the id in any case.
// True when a set was removed.
bool RemoveSetRecord(GraphModule& module, int32_t setID);

int32_t AddToolTipRecord(GraphModule& module, int32_t setID, int32_t index, const QString& text,
                         int32_t alignment);
void RemoveToolTipRecord(GraphModule& module, int32_t tipID);

// Recomputes the view and the full range from the sets; rightAxisUsed is the
// control's flag, read for the history push and then set.
void RescanRanges(GraphModule& module, bool& rightAxisUsed);

// True when the file is a text export with a second channel (its seventh line is not empty).
bool FileHasTwoChannels(const QString& file);

} // namespace graph
