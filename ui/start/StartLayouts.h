#pragma once

#include "ui/main/LayoutGeometry.h"

#include <QString>

#include <cstdint>
#include <vector>

// The arrangement of the start dialog in twips: the frames' own layouts and
// the common steps that stack the frames, place the buttons and size and
// centre the window.
namespace start_layouts {

constexpr float kInfoButtonWidth = 300;

// The info frame: caption labels in one column, values beside them.
void Layout_fraLoggerInfo(ui::LayoutGeometry& g);

// What the settings frame measures besides its controls.
struct SettingsFrameInputs {
    QString startText;    // the start picker's value as the system shows a date and time
    QString intervalText; // the interval picker's value as text
    bool infoButton = false; // the additional-information button is offered
};
// The settings frame: name, additional information, start, end, interval.
void Layout_fraLoggerSettings(ui::LayoutGeometry& g, const SettingsFrameInputs& in);

// The button row of a type: whether Calibrate takes part, and what the
// button height adds to the captions' height.
struct ButtonRow {
    bool calibrate = false;
    float heightAllowance = 100;
};
// Stacks the frames of the column (the info frame first) at the common
// width, places the buttons under them, sizes the client area 200 wider than
// the frames and centres the window on the available area.
void ArrangeWindow(ui::LayoutGeometry& g, float commonWidth, const std::vector<QString>& column,
                   const ButtonRow& buttons);

// The user's "Calibrate" setting: shows Calibrate for one logger.
bool CalibrateSetting(int16_t position);
// The machine's "ZAV" setting: the reference button of types 8.1 and 8.3.
bool ReferenceSetting(int16_t position);

} // namespace start_layouts
