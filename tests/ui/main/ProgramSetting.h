#pragma once

#include <QImage>
#include <QString>

#include <cstdint>

namespace main_tests {

// The program's global settings as a first start in English gives them, with
// its folders in the given ones; the list controls registered, the locale
// pinned to English, the work runner's progress installed.
void SetUpAsTheProgram(const QString& programFolder, const QString& tempFolder, const QString& dataFolder);
void TearDownTheProgram();

// Whether a picture holds a pixel of a colour reference (0xBBGGRR).
bool ShowsColor(const QImage& picture, int32_t colorRef);

} // namespace main_tests
