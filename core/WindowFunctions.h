#pragma once

#include "platform/Window.h"

#include <QString>

// Keeps the window above all others (without activating it) or ends that.
void SetTopMost(platform::Window& hWnd, bool OnTop);

// The folder dialog over the owner, preselecting InitialPath when it is not
// empty (one trailing separator removed, unless it is the root). Returns the
// chosen folder, "" when the user cancelled or the dialog cannot be shown.
QString BrowseForFolder(platform::Window* hwndOwner, const QString& InitialPath, const QString& Title);
