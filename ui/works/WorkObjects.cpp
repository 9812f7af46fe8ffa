/*
 * Creates a fresh logger and file worker, owned by the caller.
 */
#include "WorkObjects.h"

WorkObjects ProgramWorkObjects(MainWindowHooks& window) {
    return {std::make_unique<clsLogger>(), std::make_unique<clsFileWork>(window)};
}
