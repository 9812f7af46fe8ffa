#pragma once

#include "data/MainWindowHooks.h"
#include "data/clsFileWork.h"
#include "logger/clsLogger.h"

#include <functional>
#include <memory>

// The worker objects of one run of the work runner, made anew at every load.
struct WorkObjects {
    std::unique_ptr<clsLogger> Logger;
    std::unique_ptr<clsFileWork> FileWork;
};

using WorkObjectFactory = std::function<WorkObjects(MainWindowHooks& window)>;

// The program's: the logger operations over the program's transports, and
// file opening on the main window.
WorkObjects ProgramWorkObjects(MainWindowHooks& window);
