#pragma once

#include <QString>

#include <cstdint>

namespace ui {

// The two manuals the help button tries, PDF first: the program's own when
// the help file setting names it ("vale"), else the sibling product's; in the
// language of the run, never the other.
struct ManualCandidates {
    QString pdf;
    QString chm;
};

ManualCandidates ManualFiles(const QString& appPath, const QString& appHelpFile, int32_t languageBase);

} // namespace ui
