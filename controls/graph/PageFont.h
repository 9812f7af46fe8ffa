#pragma once

#include <QFont>
#include <QSize>

#include <cstdint>

// The text font of a printed page, for the chart and the printed values table
// alike: scaled to the page so that the text keeps its size on paper whatever
// the printer's resolution.
namespace graph {

// R: the shorter physical side of the page in device pixels / 850, halves up.
int32_t PageScale(const QSize& physical);

// Arial (its metric twin here), swiss family, character height 12 R pixels and
// weight 42 R, a weight beyond the heaviest taken as the heaviest.
QFont PageFont(const QSize& physical);

} // namespace graph
