#pragma once

#include <QString>

class QWidget;

// The window's system menu. The desktop gives the program no system menu to
// reach, so nothing can be appended and both report False.
namespace ui {

bool AddSystemMenuItem(QWidget& window, const QString& text);
bool AddSystemMenuSeparator(QWidget& window);

} // namespace ui
