#include "ModuleLocks.h"

namespace graph {
namespace {

int locks = 1; // the module's own values list; the user-interface thread only

} // namespace

int ModuleLocks() {
    return locks;
}

ModuleLock::ModuleLock() {
    ++locks;
}

ModuleLock::~ModuleLock() {
    --locks;
}

} // namespace graph
