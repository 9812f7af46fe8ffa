#pragma once

#include "core/ErrorBox.h"
#include "platform/ProcessEnd.h"

#include <exception>
#include <utility>

namespace ui {

// Error box position of an error that reaches the main window's boundary.
constexpr int32_t PositionWindowHandler = 601;

// Wraps every place where Qt calls into the window, so nothing crosses the
// event loop: the program's end passes quietly (its handler has already left
// the loop), any other error shows the error box and the window goes on.
template <class Body> void Guarded(Body&& body) {
    try {
        std::forward<Body>(body)();
    } catch (const platform::ProcessEnded&) {
        // the end handler has already asked the event loops to return
    } catch (const std::exception& error) {
        ShowErrorMessage(PositionWindowHandler, ErrorBoxButtons, ErrorInfo::From(error));
    }
}

} // namespace ui
