/*
 * Converts between nominal and real time by one scale factor, in both directions, so that waits
 * and elapsed-time checks shrink together.
 */
#include "TimeBase.h"

#include <cmath>
#include <cstdlib>
#include <thread>

namespace irda {

TimeBase TimeBase::FromEnvironment() {
    const char* text = std::getenv("MORVALE_IRDA_TIME_SCALE");
    if (!text || !*text)
        return TimeBase();
    char* end = nullptr;
    const double scale = std::strtod(text, &end);
    // The whole text must be a number: "0.5x", zero, negatives, NaN and infinity fall back to 1.
    return TimeBase(*end == '\0' && scale > 0 && std::isfinite(scale) ? scale : 1.0);
}

std::chrono::microseconds TimeBase::Real(int64_t NominalMs) const {
    return std::chrono::microseconds(std::llround(static_cast<double>(NominalMs) * 1000.0 * scale_));
}

std::chrono::milliseconds TimeBase::RealMs(int64_t NominalMs) const {
    // At scale 0.01, 5 nominal ms are 50 microseconds; rounding up gives 1 ms instead of a wait of
    // 0.
    return std::chrono::ceil<std::chrono::milliseconds>(Real(NominalMs));
}

int64_t TimeBase::NominalSince(SteadyTime Start) const {
    const double realMs = std::chrono::duration<double, std::milli>(Now() - Start).count();
    // At scale 0.01, 20 real ms count as 2000.
    return static_cast<int64_t>(realMs / scale_);
}

void TimeBase::Sleep(int64_t NominalMs) const {
    std::this_thread::sleep_for(Real(NominalMs));
}

} // namespace irda
