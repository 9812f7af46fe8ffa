/*
 * Copies the settings from modGlobal into the current user's registry values, in one pass under a
 * single error trap. The table switch and the window placement come from outside: their setters
 * leave a source and a window in function-local statics, which SaveSettings reads only when it
 * runs. Either may be unset.
 */
#include "SaveSettings.h"

#include "core/ComSettingsStore.h"
#include "core/ErrorBox.h"
#include "core/FormPosition.h"
#include "core/GlobalState.h"
#include "core/Rounding.h"
#include "core/SettingsStore.h"
#include "core/SettingsValues.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr int32_t kSavePosition = 3;

// Returned by reference, so that the setter and the save share one object; it starts empty.
std::function<bool()>& ShowGraphTableSource() {
    static std::function<bool()> source;
    return source;
}

platform::Window*& MainWindow() {
    static platform::Window* window = nullptr;
    return window;
}

void SaveThresholds() {
    const SettingsStore store(RegistryRoot::CurrentUser, SettingsValue::ThresholdKey);
    const ThresholdSettings& t = modGlobal.Threshold;
    store.SetFlag(u"Visible"_s, t.Visible);
    // StoredThresholdValue throws for a value out of range, which skips this and all later writes
    // of the save.
    store.SetDWord(u"Min Value"_s, StoredThresholdValue(t.MinValue));
    store.SetFlag(u"Min On"_s, t.MinOn);
    store.SetDWord(u"Min Color"_s, t.MinColor);
    store.SetDWord(u"Middle Value"_s, StoredThresholdValue(t.MiddleValue));
    store.SetFlag(u"Middle On"_s, t.MiddleOn);
    store.SetDWord(u"Middle Color"_s, t.MiddleColor);
    store.SetDWord(u"Max Value"_s, StoredThresholdValue(t.MaxValue));
    store.SetFlag(u"Max On"_s, t.MaxOn);
    store.SetDWord(u"Max Color"_s, t.MaxColor);
}

void SaveZoomTable() {
    const SettingsStore zoom(RegistryRoot::CurrentUser, SettingsValue::ZoomKey);
    // Labels that differ only in "," and "." give the same value name; the later entry then
    // overwrites the earlier.
    for (const ZoomEntry& entry : modGlobal.ZoomTable)
        zoom.SetDWord(ZoomValueName(entry), entry.Zoom);
}

} // namespace

int32_t StoredThresholdValue(double value) {
    const double stored = RoundHalfToEven(value * 100.0);
    // Tested before the cast, because casting a double outside the int32_t range is undefined. The
    // negated form also catches NaN. A value of 2.5 is stored as 250, and the limit is reached
    // near 21.4 million.
    if (!(stored >= std::numeric_limits<int32_t>::min() && stored <= std::numeric_limits<int32_t>::max()))
        throw RuntimeError(ErrorNumber::Overflow, "Overflow");
    return static_cast<int32_t>(stored);
}

void SetShowGraphTableSource(std::function<bool()> hasLoggerValuesTable) {
    ShowGraphTableSource() = std::move(hasLoggerValuesTable);
}

void SetMainWindowForSettings(platform::Window* frmMain) {
    MainWindow() = frmMain;
}

void SaveSettings() {
    TrapFatal(kSavePosition, [] {
        const SettingsStore user(RegistryRoot::CurrentUser);
        user.SetDWord(SettingsValue::Language, modGlobal.LanguageBase);
        user.SetString(SettingsValue::AppPath, modGlobal.AppPath);
        user.SetString(SettingsValue::AppTempPath, modGlobal.AppTempPath);
        user.SetString(SettingsValue::AppMVLPath, modGlobal.AppMVLPath);
        user.SetString(SettingsValue::AppHelpFile, modGlobal.AppHelpFile);
        user.SetDWord(SettingsValue::DefaultIcon, 0);
        user.SetFlag(SettingsValue::PrintColor, modGlobal.PrintColor);
        // A set source wins over the loaded value; modGlobal.ShowGraphTable itself is left
        // unchanged.
        const bool showGraphTable =
            ShowGraphTableSource() ? ShowGraphTableSource()() : modGlobal.ShowGraphTable;
        user.SetFlag(SettingsValue::ShowGraphTable, showGraphTable);
        SaveThresholds();
        SaveZoomTable();
        SaveComSettings();
        // The window is not owned here. Startup sets the pointer to null before it destroys the
        // window, so a later save skips the placement.
        if (MainWindow())
            FormPosition(*MainWindow(), modGlobal.RegistryBase, true, 0, 0);
    });
}
