#pragma once

class QWidget;

// Placing and measuring the window's controls in twips, relative to their container.
namespace ui {

void MoveTwips(QWidget& control, float left, float top);
void MoveTwips(QWidget& control, float left, float top, float width, float height);

float LeftTwips(const QWidget& control);
float TopTwips(const QWidget& control);
float WidthTwips(const QWidget& control);
float HeightTwips(const QWidget& control);

} // namespace ui
