#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>

#include <cstdint>
#include <string>

// The builders of the start record: each copies the dialog's values into
// modGlobal.StartSettings and, for one logger, marks that logger for the start.
namespace start_builders {

// What the builders read of the dialog's controls.
struct StartInputs {
    int16_t position = -2;  // a record index, negative for all loggers of one type
    QString name;           // the name box as typed
    QDateTime start;        // the start picker
    QTime interval;         // the interval picker
    int switchOffValue = 0; // the switch-off box: 0 unticked
};

// The sampling interval as the start command carries it.
std::string IntervalText(const QTime& interval);

void SetStartSettings_15(const StartInputs& inputs);

// Runs the builder of the type code; false when the code has none, and
// nothing is written then.
bool BuildStartSettings(float version, const StartInputs& inputs);

} // namespace start_builders
