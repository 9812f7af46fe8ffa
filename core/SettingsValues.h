#pragma once

#include "core/GlobalState.h"

#include <QString>

// Names of the program's values under RegistryBase, shared by the settings load and save.
namespace SettingsValue {
inline const QString Language = QStringLiteral("Language");
inline const QString AppPath = QStringLiteral("AppPath");
inline const QString AppTempPath = QStringLiteral("AppTempPath");
inline const QString AppMVLPath = QStringLiteral("AppMVLPath");
inline const QString AppHelpFile = QStringLiteral("AppHelpFile");
inline const QString Wait = QStringLiteral("Wait");
inline const QString PrintColor = QStringLiteral("PrintColor");
inline const QString ShowGraphTable = QStringLiteral("ShowGraphTable");
inline const QString ShowAdditionalInfo = QStringLiteral("ShowAdditionalInfo");
inline const QString DefaultIcon = QStringLiteral("DefaultIcon");
inline const QString ZoomKey = QStringLiteral("Zoom");
inline const QString ThresholdKey = QStringLiteral("Treshold"); // spelled so in existing registries
} // namespace SettingsValue

// A zoom entry's value name: its label with every "," as ".".
inline QString ZoomValueName(const ZoomEntry& entry) {
    return QString(entry.Name).replace(u',', u'.');
}
