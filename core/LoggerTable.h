#pragma once

#include <QString>

#include <cstdint>
#include <string>

// Operations on the logger table modGlobal.Loggers. A record whose Source is
// SourceFree is a free slot; the table is kept no longer than its last used
// record, so a caller that loops over it takes the bound from GetLastLoggerIndex
// and skips free records.

// Makes a record for a logger ID (padded with "0" in front to six characters)
// or a file, reusing a free slot; returns its index.
int16_t AddLogger(QString ID);
int16_t GetFreeLoggerIndex();
// Highest used index, -1 when the table is empty; trims free records off the end.
int16_t GetLastLoggerIndex();
void RemoveLogger(int16_t Index);
void ClearLoggers();

enum class FindMode : int32_t {
    ByID = 0,
    ByLegendRow = 1,
    ByWorksRow = 2,
    ByTableRow = 3,
    BySetID = 4,
    BySetIDX = 5,
    BySetIDY = 6,
    ByAnySetID = 7,
    ByDataFile = 8,
};

// Index of the first record (free ones included) matching Key or KeyNum; -1 when none.
int16_t FindLogger(const QString& Key, int32_t KeyNum, int32_t Mode);

// Memory figures of a record from a status reply (a byte string): nothing
// happens for a reply shorter than 20 bytes.
void SetMemoryLevel(int16_t Index, const std::string& Reply);
