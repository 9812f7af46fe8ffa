#pragma once

#include <functional>

class WorkRunner;
struct LoggerRecord;

namespace ui {

// What the dialogs opened from the main window use of it: its one work
// runner, the rebuild of its list of found loggers, and taking a record's
// rows (with their curves and columns) out of its two legend lists.
struct DialogServices {
    WorkRunner* Runner = nullptr;
    std::function<void()> FillLoggerList;
    std::function<void(LoggerRecord&)> DetachSeries;
};

} // namespace ui
