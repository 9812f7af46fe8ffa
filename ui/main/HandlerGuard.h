#pragma once

#include "core/ErrorBox.h"
#include "platform/ProcessEnd.h"

#include <exception>
#include <utility>

namespace ui {

// Error box position of an error that reaches the main window's boundary.
constexpr int32_t PositionWindowHandler = 601;

// Wraps every place where Qt calls into a window, so nothing crosses the
// event loop: the program's end passes quietly (its handler has already left
// the loop), any other error shows the error box with the window's position
// code and the window goes on.
template <class Body> void Guarded(int32_t position, Body&& body) {
    try {
        std::forward<Body>(body)();
    } catch (const platform::ProcessEnded&) {
        // the end handler has already asked the event loops to return
    } catch (const std::exception& error) {
        ShowErrorMessage(position, ErrorBoxButtons, ErrorInfo::From(error));
    }
}

// The main window's handlers.
template <class Body> void Guarded(Body&& body) {
    Guarded(PositionWindowHandler, std::forward<Body>(body));
}

} // namespace ui
