/*
 * Holds marked device names in one process-wide set, created on first use; marking twice or
 * clearing an absent name changes nothing.
 */
#include "SuspectPorts.h"

#include <set>

namespace comm {
namespace {

std::set<QString>& Suspects() {
    static std::set<QString> suspects;
    return suspects;
}

} // namespace

void MarkPortSuspect(const QString& Device) {
    Suspects().insert(Device);
}

void ClearPortSuspect(const QString& Device) {
    Suspects().erase(Device);
}

bool PortSuspect(const QString& Device) {
    return Suspects().contains(Device);
}

} // namespace comm
