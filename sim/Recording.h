#pragma once

#include "RestingPattern.h"

#include <QDateTime>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What a started logger records: from its start time plus the delay, one
// sample each interval, in the form its header names, until its memory is
// full. Types 1.5 and 4.0 to 4.2 record a room's temperature, 5.0 a humidity
// the caller sets, 6.1 the counts of lying still; the others record nothing.
namespace sim {

// What the sensor of a recording logger reads.
struct SensorInputs {
    double Humidity = 50.0; // type 5.0, in percent
    RestCounts Rest;        // type 6.1
};

class Recording {
public:
    // The start block as the start frame carries it: BCD time, delay and
    // interval (first two bytes stored one higher).
    void Start(std::string_view StartBlock);
    void Stop() { active_ = false; }

    // Writes the samples due by Now after the ones already in Memory, with
    // the end marker behind them; the new end of data, or nullopt when
    // nothing was due.
    std::optional<std::size_t> CatchUp(const QDateTime& Now, float TypeCode, std::string& Memory,
                                       uint8_t Marker, const SensorInputs& Inputs);

private:
    bool active_ = false;
    QDateTime first_;
    uint32_t interval_ = 0;
    std::size_t recorded_ = 0;
};

// A date and time from six BCD bytes: day, month, year, hour, minute, second.
QDateTime FromBcd(std::string_view Bytes);
// A count of seconds stored with its first two bytes one higher.
uint32_t StoredCountValue(std::string_view Bytes);

} // namespace sim
