#pragma once

#include "platform/Window.h"

#include <cstdint>
#include <functional>

// Writes the settings back at the confirmed end of the program, the main
// window's placement last. An unexpected error shows the error box and ends the program.
void SaveSettings();

// The graph control's table switch, read when saving; until a source is set
// the value loaded at start is saved again.
void SetShowGraphTableSource(std::function<bool()> hasLoggerValuesTable);
// The main window whose placement is saved; none saves no placement.
void SetMainWindowForSettings(platform::Window* frmMain);

// A threshold line's value as stored: times 100, to the nearest integer, ties to even.
int32_t StoredThresholdValue(double value);
