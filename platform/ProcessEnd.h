#pragma once

#include <functional>

// The one way the program ends. Tests install a handler that records the end;
// when a handler returns, EndProcess throws ProcessEnded so that nothing after
// the end runs, as it would not in the program.
namespace platform {

struct ProcessEnded {
    int exitCode = 0;
};

using ProcessEndHandler = std::function<void(int exitCode)>;

[[noreturn]] void EndProcess(int exitCode);

// Returns the handler it replaces; an empty handler restores the default (exit).
ProcessEndHandler SetProcessEndHandler(ProcessEndHandler handler);

} // namespace platform
