#pragma once

#include <QString>

// Switches the serial port to the settings found for the logger ID (kept when
// the ID is not in the logger table), sets the data-terminal-ready line by
// them (off at 115200 baud, on otherwise), waits one tick and returns the
// settings now in force. Settings that the port refuses, or none, give way to
// the port settings of ComSettings, so the command runs on with a usable port.
// A port gone under the DTR switch fails as it does on its line.
QString ApplyRadioComSettings(const QString& ID);
