/*
 * Reads and writes the open dialog's settings in the current user's registry. The read functions
 * replace values outside the usable range with defaults, so callers can apply the result without
 * checking it; the save functions write what they are given, apart from rounding the frame width.
 */
#include "OpenSettings.h"

#include "core/GlobalState.h"
#include "core/Rounding.h"
#include "core/clsRegistry.h"

#include <QDir>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ui {

namespace {

constexpr int32_t kDefaultWidth = 2500;
constexpr int32_t kNarrowestWidth = 500;
constexpr float kDefaultFrame = 2000;
constexpr int32_t kNarrowestFrame = 200;
const QString kListKey = u"\\Open\\lstInfo"_s;
const QString kSortKey = u"SortKey"_s;
const QString kSortOrder = u"SortOrder"_s;
const QString kColumn = u"Column_"_s;
const QString kFramePosition = u"LastFramePosition"_s;
const QString kOpenFolder = u"LastOpenFolder"_s;

// Built on each call because RegistryBase is program state that may not be set yet when the
// constants above are initialised.
QString ListKey() {
    return modGlobal.RegistryBase + kListKey;
}

} // namespace

ListSettings ReadListSettings() {
    const clsRegistry registry;
    bool found = false;
    ListSettings settings;
    // A DWORD reads signed: a stored value below 1 sorts by the first column.
    settings.SortColumn = std::clamp(registry.RegDWord(RegistryRoot::CurrentUser, ListKey(), kSortKey, found), 1, 6);
    const QString order = registry.RegString(RegistryRoot::CurrentUser, ListKey(), kSortOrder, found);
    // Anything but the exact text "Up" counts as "Down", so SortDirection has one of two values
    // after a read.
    settings.SortDirection = order == u"Up" ? order : u"Down"_s;
    // The value names count from 1, the array from 0: index 0 is "Column_1" and index 5 is
    // "Column_6".
    for (size_t i = 0; i < settings.ColumnWidths.size(); ++i) {
        const int32_t width =
            registry.RegDWord(RegistryRoot::CurrentUser, ListKey(), kColumn + QString::number(i + 1), found);
        // A width of 500 is kept, 499 becomes 2500. This also brings back a column stored with
        // width 0, which would be invisible.
        settings.ColumnWidths[i] = width < kNarrowestWidth ? kDefaultWidth : width;
    }
    return settings;
}

void SaveListSettings(const ListSettings& settings) {
    const clsRegistry registry;
    bool done = false;
    registry.SetRegDWord(RegistryRoot::CurrentUser, ListKey(), kSortKey, done, settings.SortColumn);
    registry.SetRegString(RegistryRoot::CurrentUser, ListKey(), kSortOrder, done, settings.SortDirection);
    for (size_t i = 0; i < settings.ColumnWidths.size(); ++i)
        registry.SetRegDWord(RegistryRoot::CurrentUser, ListKey(), kColumn + QString::number(i + 1), done,
                             settings.ColumnWidths[i]);
}

float ReadFramePosition() {
    bool found = false;
    const int32_t stored = clsRegistry().RegDWord(RegistryRoot::CurrentUser, modGlobal.RegistryBase, kFramePosition, found);
    // The limit itself falls back too: 200 gives 2000, while 201 is kept.
    return stored <= kNarrowestFrame ? kDefaultFrame : static_cast<float>(stored);
}

void SaveFramePosition(float width) {
    bool done = false;
    // The registry holds whole twips, and a half goes to the even neighbour: 2000.5 is stored as
    // 2000, 2001.5 as 2002.
    clsRegistry().SetRegDWord(RegistryRoot::CurrentUser, modGlobal.RegistryBase, kFramePosition, done,
                              static_cast<int32_t>(RoundHalfToEven(width)));
}

QString ReadOpenFolder() {
    bool found = false;
    const QString stored = clsRegistry().RegString(RegistryRoot::CurrentUser, modGlobal.RegistryBase, kOpenFolder, found);
    // The folder may have been removed since it was stored. The empty text is tested first because
    // QDir takes an empty path as the current directory, which would pass as existing.
    return !stored.isEmpty() && QDir(stored).exists() ? stored : modGlobal.AppMVLPath;
}

void SaveOpenFolder(const QString& folder) {
    bool done = false;
    clsRegistry().SetRegString(RegistryRoot::CurrentUser, modGlobal.RegistryBase, kOpenFolder, done, folder);
}

} // namespace ui
