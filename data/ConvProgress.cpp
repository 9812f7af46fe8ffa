#include "ConvProgress.h"

#include "core/Rounding.h"
#include "platform/Clock.h"

#include <utility>

uint8_t ConvPercent(int32_t Total, int32_t Current) {
    double percent = Current / (Total / 100.0);
    if (percent < 0)
        percent = 0;
    if (percent > 100)
        percent = 100;
    return static_cast<uint8_t>(RoundHalfToEven(percent));
}

ConvProgress::ConvProgress(const WorkStatusHandler& handler, QString text, int32_t status, int32_t total)
    : handler_(handler), text_(std::move(text)), status_(status), total_(total) {}

void ConvProgress::Raise(uint8_t percent) {
    shown_ = percent;
    if (handler_)
        handler_(text_, status_, percent);
    platform::CurrentClock().ProcessEvents();
}
