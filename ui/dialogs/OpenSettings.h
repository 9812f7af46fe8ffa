#pragma once

#include <QString>

#include <array>
#include <cstdint>

// The open dialog's stored settings under the program key: the sort column
// and direction and the column widths under "\Open\lstInfo", the navigation
// column's width and the last folder.
namespace ui {

struct ListSettings {
    int SortColumn = 1;             // 1 to 6
    QString SortDirection;          // "Down" ascending, "Up" descending
    std::array<int32_t, 6> ColumnWidths{}; // twips
};

ListSettings ReadListSettings();
void SaveListSettings(const ListSettings& settings);

// "LastFramePosition": 2000 when missing or 200 or less.
float ReadFramePosition();
void SaveFramePosition(float width);

// "LastOpenFolder" when it exists, else the data folder.
QString ReadOpenFolder();
void SaveOpenFolder(const QString& folder);

} // namespace ui
