#pragma once

#include <QRect>
#include <QSize>

namespace ui {

// The main window's place when no placement is stored: a size comfortable to
// work in, within the screen's free area, never below the window's minimum,
// centred on the free area and with its top left corner inside it.
QRect FirstStartPlacement(const QRect& freeArea, const QSize& minimum);

} // namespace ui
