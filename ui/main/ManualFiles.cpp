/*
 * Builds both manual paths from folder, language and help file setting, without checking that the
 * files exist.
 */
#include "ManualFiles.h"

#include "core/GlobalState.h"

#include <QDir>

namespace ui {

ManualCandidates ManualFiles(const QString& appPath, const QString& appHelpFile, int32_t languageBase) {
    // Every language but German gets the "E" manuals.
    const QString letter = languageBase == LanguageBases::German ? QStringLiteral("D") : QStringLiteral("E");
    // The match is case-sensitive: "Morvale.chm" counts, "MORVALE.CHM" does not.
    const bool own = appHelpFile.contains(QStringLiteral("vale"));
    const QString pdf = (own ? QStringLiteral("Morvale(%1).pdf") : QStringLiteral("peLOR_duskVAN(%1).pdf")).arg(letter);
    const QString chm = (own ? QStringLiteral("Morvale(%1).chm") : QStringLiteral("Tarvosk(%1).chm")).arg(letter);
    const QDir folder(appPath);
    return {folder.filePath(pdf), folder.filePath(chm)};
}

} // namespace ui
