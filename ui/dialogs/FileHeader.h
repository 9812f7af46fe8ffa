#pragma once

#include "core/OleDate.h"
#include "data/MeasurementFile.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

namespace ui {

// What the open dialog shows of a measurement file's first bytes.
struct FileHeader {
    QString LoggerID;
    QString LoggerName;
    float TypeCode = 0.0f;
    OleDate First; // 0 when the file does not say
    OleDate Last;  // 0 for a raw data file, which has none
    int64_t IntervalSeconds = 0;
};

// The header of a file's first bytes (at most HeaderReadLength are looked at);
// nothing for a file the list leaves out: too short, a byte that is not two
// decimal digits where it must be, or a time that is no date.
std::optional<FileHeader> DecodeFileHeader(MeasurementFile::Kind kind, std::string_view head);

// Reads the first bytes of the file; nothing as above, and for a file of
// another extension or one that cannot be read.
std::optional<FileHeader> ReadFileHeader(const QString& path);

} // namespace ui
