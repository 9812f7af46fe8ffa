#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class QLabel;
class QProgressBar;

// What an export run reads of the work runner.
struct ExportRequest {
    int16_t LoggerArrayPosition = 0;  // the record to export
    QString LoggerOption;             // "ASCII" or "MV2" in any letter case; others write nothing
    std::vector<QString> SetFileName; // element 0: the destination
};

// Exports a loaded data set for the period of the loaded export dialog: as
// text, or cut from its measurement file into a new one. Checks first that the
// destination is not the data set's file and that the file still exists. The
// destination is written whole or not at all; an existing measurement file is
// never replaced. Every unexpected error shows the error box with position
// 221 and ends the export; the program goes on.
void ExportData(const ExportRequest& request, QLabel& lblText, QProgressBar& pgbWorks);

// The error box position of the export.
constexpr int32_t PositionExport = 221;
