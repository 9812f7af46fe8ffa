#pragma once

// The measuring duration per sample of a vibration logger and the rules that
// keep it inside its bounds and never longer than the sampling interval.
namespace start_duration {

// MeasuringLengthValues, MeasuringLengthMin and MeasuringLengthMax, in seconds.
struct DurationTable {
    double Value = 1;
    double Min = 1;
    double Max = 240;
};

// A typed number: raised to the minimum, lowered to the maximum, then stored,
// or the interval's seconds stored where it is longer than the interval.
// True when it was cut to the interval, so the box shows the stored value.
bool Typed(DurationTable& table, double number, int intervalSeconds);

// An arrow click, +1 up or -1 down, with the bounds and the interval's cap.
void Stepped(DurationTable& table, int direction, int intervalSeconds);

// The interval changed: a duration longer than it becomes its seconds. True
// when the duration was cut.
bool CappedToInterval(DurationTable& table, int intervalSeconds);

} // namespace start_duration
