#pragma once

#include <cstdint>
#include <functional>

// What the IrDA library needs of the window that shows the work's progress;
// the UI fills it. Unset, the handle is 0 (no progress) and nothing moves.
namespace comm {

struct IrDAProgressSeam {
    // The handle of the work runner's progress bar.
    std::function<intptr_t()> Window;
    // The library moved the bar: Position out of Range (Range 0: units received so far).
    std::function<void(intptr_t Window, int32_t Position, int32_t Range)> Move;
};

IrDAProgressSeam& IrDAProgress();
intptr_t IrDAProgressWindow();

} // namespace comm
