#pragma once

#include <functional>

class WorkRunner;

namespace ui {

// What the dialogs opened from the main window use of it: its one work
// runner and the rebuild of its list of found loggers.
struct DialogServices {
    WorkRunner* Runner = nullptr;
    std::function<void()> FillLoggerList;
};

} // namespace ui
