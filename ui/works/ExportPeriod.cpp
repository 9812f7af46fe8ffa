/*
 * Holds the current period as one global pointer; each registration restores its predecessor, so
 * registrations must end in reverse order.
 */
#include "ExportPeriod.h"

namespace {

const ExportPeriod* gCurrent = nullptr;

} // namespace

LoadedExportPeriod::LoadedExportPeriod(const ExportPeriod& period) : previous_(gCurrent) {
    gCurrent = &period;
}

LoadedExportPeriod::~LoadedExportPeriod() {
    gCurrent = previous_;
}

const ExportPeriod* LoadedExportPeriod::Current() {
    return gCurrent;
}
