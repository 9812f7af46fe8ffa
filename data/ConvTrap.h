#pragma once

#include "core/GlobalState.h"

#include <cstdint>
#include <exception>

// The trap of a converter: a run-time error refuses the image (False) without a
// message; fields written before it keep their new values. An index outside
// Loggers is refused the same way.
template <class Body>
bool TrappedConversion(int16_t index, Body&& body) {
    try {
        if (index < 0 || static_cast<size_t>(index) >= modGlobal.Loggers.size())
            return false;
        return body(modGlobal.Loggers[static_cast<size_t>(index)]);
    } catch (const std::exception&) {
        return false;
    }
}
