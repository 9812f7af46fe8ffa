#include "Instances.h"

namespace kertix {
namespace {

int liveInstances = 0; // the user-interface thread only

} // namespace

int LiveInstances() {
    return liveInstances;
}

InstanceCount::InstanceCount() {
    ++liveInstances;
}

InstanceCount::~InstanceCount() {
    --liveInstances;
}

} // namespace kertix
