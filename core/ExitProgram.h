#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// Ends the program. Unless forced it asks first and returns 7 when the user
// declines; on Yes it saves the settings. Then it unloads the open forms, the
// main window last, empties the logger table and ends the process.
int16_t ExitProgram(bool Force);
[[noreturn]] void ExitProgramForced();

// Seams filled by higher layers: the settings save, and one unloader per open
// form. Forms are unloaded in the original's fixed order, each only when present.
void SetSaveSettingsHook(std::function<void()> save);
void RegisterFormUnloader(const QString& formName, std::function<void()> unload);
void UnregisterFormUnloader(const QString& formName);
