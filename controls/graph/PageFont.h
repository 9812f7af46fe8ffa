#pragma once

#include "AxisSteps.h"

#include <QFont>
#include <QSize>

#include <cstdint>

// The text font of a printed page, for the chart and the printed values table
// alike: scaled to the page so that the text keeps its size on paper whatever
// the printer's resolution.
namespace graph {

using WholeRounding = double (*)(double);

// R: the shorter physical side of the page in device pixels / 850, rounded
// (halves up unless told otherwise).
int32_t PageScale(const QSize& physical, WholeRounding roundWhole = RoundHalfAway);

// Arial (its metric twin here), swiss family, character height 12 R pixels and
// weight 42 R, a weight beyond the heaviest taken as the heaviest.
QFont PageFont(const QSize& physical, WholeRounding roundWhole = RoundHalfAway);

} // namespace graph
