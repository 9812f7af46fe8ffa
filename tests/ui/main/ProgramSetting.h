#pragma once

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace ui {
class frmMain;
}

namespace main_tests {

// The program's global settings as a first start in English gives them, with
// its folders in the given ones; the list controls and the graph library
// registered, the locale pinned to English, the work runner's progress installed.
void SetUpAsTheProgram(const QString& programFolder, const QString& tempFolder, const QString& dataFolder);
void TearDownTheProgram();

// The main window as the program makes it, with no serial devices and no
// command line; `prepare` runs on it before it is shown.
std::unique_ptr<ui::frmMain> OpenAsTheProgram(const std::function<void(ui::frmMain&)>& prepare = {});

// The first and last index of a graph set's points in the graph's view
// (GetZooIndex) as the graph draws it now; both 0 for a set it does not have.
std::pair<int32_t, int32_t> GraphViewIndexes(ui::frmMain& window, int32_t setId);

// Whether a picture holds a pixel of a colour reference (0xBBGGRR).
bool ShowsColor(const QImage& picture, int32_t colorRef);

} // namespace main_tests
