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

// The upper limit's arrows overlap its box by this much.
constexpr float kArrowOverlap = 50;
constexpr float kBoxAllowance = 120; // text width to box width

// The one-channel threshold frame: the switch, then the upper and the lower
// limit in one row; the boxes are as wide as the widest limit's text and the
// allowance (more where the platform's box needs more around its text).
void Layout_fraStartThreshold(ui::LayoutGeometry& g, const QString& widestLimit, float boxAllowance = kBoxAllowance);
// The resolution frame beside the info frame, its options around the middle
// slot that the hidden option 1 keeps.
void Layout_fraMeasuringSolution(ui::LayoutGeometry& g);

// The button row of a type: the button between Execute and Close, if any,
// and what the button height adds to the captions' height.
inline const QString kCalibrate = QStringLiteral("cmdCalibrate");
inline const QString kDeliveryData = QStringLiteral("cmdText");
struct ButtonRow {
    QString middle;
    float heightAllowance = 100;
};
// Stacks the frames of the column (the info frame first) at the common
// width, places the buttons under them, sizes the client area 200 wider than
// the frames and centres the window on the available area. A button measured
// only widens the row's buttons without a place of its own.
void ArrangeWindow(ui::LayoutGeometry& g, float commonWidth, const std::vector<QString>& column,
                   const ButtonRow& buttons, const QString& measuredOnly = QString());

// Info, threshold and settings in one column, as wide as the widest of them,
// the info frame counted with a margin.
void ArrangeThresholdColumn(ui::LayoutGeometry& g, float infoMargin, const ButtonRow& buttons);
// The same with the resolution frame beside the info frame, which then
// spans the row over the resolution frame's place.
void ArrangeResolutionColumn(ui::LayoutGeometry& g, const ButtonRow& buttons);

// The user's "Calibrate" setting: shows Calibrate for one logger.
bool CalibrateSetting(int16_t position);
// The machine's "ZAV" setting: the reference button of types 8.1 and 8.3.
bool ReferenceSetting(int16_t position);

} // namespace start_layouts
