/*
 * Sends every request to end the process through one replaceable handler that is never empty.
 */
#include "ProcessEnd.h"

#include <cstdlib>

namespace platform {
namespace {

void ExitNow(int exitCode) {
    // Runs atexit functions and static destructors, but does not unwind the callers' local
    // objects.
    std::exit(exitCode);
}

ProcessEndHandler& Handler() {
    static ProcessEndHandler handler = ExitNow;
    return handler;
}

} // namespace

void EndProcess(int exitCode) {
    Handler()(exitCode);
    throw ProcessEnded{exitCode};
}

ProcessEndHandler SetProcessEndHandler(ProcessEndHandler handler) {
    ProcessEndHandler previous = std::move(Handler());
    Handler() = handler ? std::move(handler) : ProcessEndHandler(ExitNow);
    return previous;
}

} // namespace platform
