#pragma once

#include <QFont>

namespace ui {

// The main window's font, Tahoma 8.25 pt, in which its layouts measure the
// captions. Debian lacks Tahoma: one installed face stands in for it, so CI
// and the desktops measure alike.
QFont WindowFont();

} // namespace ui
