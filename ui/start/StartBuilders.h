#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>

#include <cstdint>
#include <string>
#include <vector>

// The builders of the start record: each copies the dialog's values into
// modGlobal.StartSettings and, for one logger, marks that logger for the start.
namespace start_builders {

// What the builders read of the dialog's controls.
struct StartInputs {
    int16_t position = -2;      // a record index, negative for all loggers of one type
    QString name;               // the name box as typed
    QDateTime start;            // the start picker
    QTime interval;             // the interval picker
    int switchOffValue = 0;     // the switch-off box: 0 unticked
    std::vector<double> limits; // the stored limits: lower, upper
    int thresholdValue = 0;     // the threshold box: 1 ticked
    int resolutionOption = -1;  // the first selected resolution option, -1 for none
    double duration = 1;        // the stored measuring duration per sample, in seconds
    int sensitivityOption = -1; // the first selected sensitivity option, -1 for none
    QString upperText{};        // the limit boxes' texts as they stand
    QString underText{};
    // The two-channel types: their threshold box and the channel boxes, 0 unticked.
    int threshold61Value = 0;
    int axleXValue = 0;
    int axleYValue = 0;
};

// The sampling interval as the start command carries it.
std::string IntervalText(const QTime& interval);

void SetStartSettings_15(const StartInputs& inputs);
// 4.0 to 4.2 and 4.5: each limit + 60 as two hex digits, upper first.
void SetStartSettings_40(const StartInputs& inputs);
void SetStartSettings_45(const StartInputs& inputs);
// 4.3, 5.0 and 8.0: upper Tab lower as regional decimal texts.
void SetStartSettings_43(const StartInputs& inputs);
void SetStartSettings_50(const StartInputs& inputs);
void SetStartSettings_80(const StartInputs& inputs);

// 3.0: the interval's 4 hex digits, the high byte + 1, with the duration
// behind them; each limit + 1 as two hex digits, upper first.
void SetStartSettings_30(const StartInputs& inputs);
// The interval text of a vibration logger, its duration never longer than the interval.
std::string VibrationIntervalText(const QTime& interval, double duration);

// 9.3 and 3.1: the common steps alone.
void SetStartSettings_93(const StartInputs& inputs);

// 8.1 and 8.2, and 8.3: the limit texts, upper Tab lower, lower first in dip mode.
void SetStartSettings_81(const StartInputs& inputs);
void SetStartSettings_83(const StartInputs& inputs);
// B1 to B8, then the threshold bit when the type's threshold box is ticked.
void CommonStartSteps(const StartInputs& inputs, int thresholdValue);

// Runs the builder of the type code; false when the code has none, and
// nothing is written then.
bool BuildStartSettings(float version, const StartInputs& inputs);

} // namespace start_builders
