#pragma once

#include <cstdint>

class QLabel;
class QProgressBar;
namespace platform {
class FlexGrid;
}

// Appends the block of columns of record Index to the table grid and fills it
// with the record's samples or events, Axle choosing the series (0 main, 1
// first part, 2 second part). The block is found again by its column marks:
// the record index in its first column, -2 or -3 in the second for the first
// or second part, -1 in the third. Cancel keeps the rows written so far. An
// index that names no record in use changes nothing.
void FillLoggerTable(platform::FlexGrid& grid, int16_t Index, int32_t Axle, QLabel& lblText, QProgressBar& pgbWorks);
