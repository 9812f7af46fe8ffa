#pragma once

#include <QPoint>

#include <functional>

class QMenu;

// The one entry point for popup menus: the program's handler shows the menu at
// the point and triggers the item picked; tests install one that reads the
// visible items and triggers one.
namespace ui {

using PopupMenuHandler = std::function<void(QMenu& menu, const QPoint& globalPos)>;

void ShowPopupMenu(QMenu& menu, const QPoint& globalPos);
// Returns the handler it replaces; an empty one restores the real menu.
PopupMenuHandler SetPopupMenuHandler(PopupMenuHandler handler);

} // namespace ui
