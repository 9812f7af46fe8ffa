#pragma once

#include <chrono>
#include <cstdint>

class QProgressBar;

// Progress and Cancel of an export's loop over its steps. The bar shows step
// i as i in hundredths of the total, halves to the even neighbour, within 0
// to 100. The UI's pending events (where a Cancel click is taken) are
// dispatched when that percent changes or when some milliseconds have passed,
// not at every step, so a long loop stays fast; Cancel is looked at before
// every step.
class ExportProgress {
public:
    ExportProgress(QProgressBar& bar, int32_t total);

    // Before step i; false once Cancel has been pressed.
    bool Step(int32_t i);

private:
    QProgressBar& bar_;
    int32_t total_;
    int shown_;
    std::chrono::milliseconds lastPass_;
};
