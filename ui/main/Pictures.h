#pragma once

#include "ToolBar.h"

#include <QPixmap>

// The main window's own pictures, drawn in code.
namespace ui {

// imlBilder, in this order: 1 exit, 2 open, 3 logger view, 4 table view,
// 5 graph view, 6 export, 7 setup view, 8 print, 9 help, 10 search, 11 read
// all, 12 start all, 13 remove all.
IconList ToolbarPictures();
// imlStatus: picture n stands for the record state n (1 found to 8 not calibrated).
IconList StatusPictures();
QPixmap LogoPicture();
// The logger of the start view.
QPixmap LoggerPicture();

} // namespace ui
