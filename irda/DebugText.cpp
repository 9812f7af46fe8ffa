#include "DebugText.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace irda {
namespace {
std::atomic<bool> debugOn{false};
}

void RefreshDebugSwitch() {
    const char* value = std::getenv("MORVALE_IRDA_DEBUG");
    debugOn = value && *value && std::strcmp(value, "0") != 0;
}

void DebugText(std::string_view Text) {
    if (!debugOn)
        return;
    // One write per line, so lines of two threads never interleave.
    const std::string line = std::string(Text) + '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace irda
