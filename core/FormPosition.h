#pragma once

#include "platform/Window.h"

#include <QString>

#include <cstdint>

// Restores (Save false) or saves (Save true) a form's size, position and
// window state in the registry under HKEY_CURRENT_USER\Key, as the values
// "<form name> Width", " Height", " Left", " Top" (twips) and " WindowState".
// Restoring never opens a form minimised, below the minimum size, or larger
// than the screen (such a form opens maximised); saving a minimised or
// maximised form keeps its last normal placement.
void FormPosition(platform::Window& Frm, const QString& Key, bool Save, int16_t MinWidth, int16_t MinHeight);
// Whether a placement of the form is stored under HKEY_CURRENT_USER\Key.
bool HasStoredPlacement(const QString& Key, const QString& FormName);
