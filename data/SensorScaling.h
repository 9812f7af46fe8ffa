#pragma once

#include "core/ErrorBox.h"
#include "core/LoggerRecord.h"
#include "core/Rounding.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

// The two-point scaling of the sensor-input loggers (types 8.1 to 8.3): a raw
// reading between the raw readings of two calibration points, in CalValues
// (0) raw and (1) value at the lower point, (2) and (3) at the upper one.
class SensorScaling {
public:
    enum class Kind {
        OffsetAndSign, // 8.1: then CalValues(4) added and, when (5) is not 0, the sign turned
        Folded,        // 8.3: as 8.1, differences above 32768 folded back first
        Limited,       // 8.2: held within the calibrated range
    };

    // Equal raw points give no scale: a run-time error, as a division by zero would.
    SensorScaling(const LoggerRecord& record, Kind kind)
        : kind_(kind), rawAtLower_(record.CalValues.at(0)), atLower_(record.CalValues.at(1)) {
        const double rawAtUpper = record.CalValues.at(2);
        const double atUpper = record.CalValues.at(3);
        if (rawAtUpper == rawAtLower_)
            throw RuntimeError(ErrorNumber::DivisionByZero, "Division by zero");
        slope_ = (atUpper - atLower_) / (rawAtUpper - rawAtLower_);
        lowest_ = std::min(atLower_, atUpper);
        highest_ = std::max(atLower_, atUpper);
        if (kind != Kind::Limited) {
            offset_ = record.CalValues.at(4);
            negate_ = record.CalValues.at(5) != 0.0;
        }
    }

    double operator()(uint16_t raw) const {
        double d = RoundHalfToEven(raw - rawAtLower_);
        if (kind_ == Kind::Folded && d > kFoldAbove)
            d = kFoldBase - d;
        const double y = slope_ * d + atLower_;
        if (kind_ == Kind::Limited)
            return std::clamp(y, lowest_, highest_);
        return negate_ ? -(y + offset_) : y + offset_;
    }

private:
    static constexpr double kFoldAbove = 32768.0;
    static constexpr double kFoldBase = 65278.0;

    Kind kind_;
    double rawAtLower_;
    double atLower_;
    double slope_ = 0.0;
    double lowest_ = 0.0;
    double highest_ = 0.0;
    double offset_ = 0.0;
    bool negate_ = false;
};

// The big-endian raw reading of sample k of an area of two-byte samples.
inline uint16_t RawReading(std::string_view area, size_t k) {
    return static_cast<uint16_t>(static_cast<uint8_t>(area[2 * k]) << 8 |
                                 static_cast<uint8_t>(area[2 * k + 1]));
}
