/*
 * Paces a loop's event handling and reports Cancel, dispatching events before the flag is read so
 * that a click stops the step at hand.
 */
#include "ExportProgress.h"

#include "core/GlobalState.h"
#include "data/ConvProgress.h"
#include "platform/Clock.h"

#include <QProgressBar>

namespace {

constexpr std::chrono::milliseconds kEventPace{20};

} // namespace

ExportProgress::ExportProgress(QProgressBar& bar, int32_t total)
    : bar_(bar), total_(total), shown_(bar.value()), lastPass_(platform::CurrentClock().Elapsed()) {}

bool ExportProgress::Step(int32_t i) {
    const int percent = ConvPercent(total_, i);
    const std::chrono::milliseconds now = platform::CurrentClock().Elapsed();
    // At 100000 steps the percent changes about every 1000, so the time limit keeps Cancel
    // responsive in between.
    if (percent != shown_ || now - lastPass_ >= kEventPace) {
        platform::CurrentClock().ProcessEvents();
        lastPass_ = now;
    }
    if (modGlobal.CancelFlag)
        return false;
    if (percent != shown_) {
        bar_.setValue(percent);
        shown_ = percent;
    }
    return true;
}
