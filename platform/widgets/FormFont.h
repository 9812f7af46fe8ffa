#pragma once

#include <QFont>

namespace platform {

// The font of the program's forms, Tahoma 8.25 pt, in which their layouts
// measure the captions. Debian lacks Tahoma: one installed face stands in for
// it, so CI and the desktops measure alike.
QFont FormFont();

} // namespace platform
