/*
 * Converts between float twips and a widget's whole pixels. Setting rounds to whole twips and then
 * to pixels, so a value read back can differ slightly from the one set.
 */
#include "TwipsGeometry.h"

#include "platform/Twips.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ui {
namespace {

// The conversion takes whole twips; lround makes 119.6 into 120, where a plain cast would cut it
// to 119.
int Pixels(float twips) {
    return platform::PixelsFromTwips(static_cast<int32_t>(std::lround(twips)));
}

float Twips(int pixels) {
    return static_cast<float>(platform::TwipsFromPixels(pixels));
}

} // namespace

void MoveTwips(QWidget& control, float left, float top) {
    control.move(Pixels(left), Pixels(top));
}

void MoveTwips(QWidget& control, float left, float top, float width, float height) {
    // A size below zero, which nothing clamps before, shows as nothing.
    control.setGeometry(Pixels(left), Pixels(top), std::max(0, Pixels(width)), std::max(0, Pixels(height)));
}

float LeftTwips(const QWidget& control) {
    return Twips(control.x());
}

float TopTwips(const QWidget& control) {
    return Twips(control.y());
}

float WidthTwips(const QWidget& control) {
    return Twips(control.width());
}

float HeightTwips(const QWidget& control) {
    return Twips(control.height());
}

} // namespace ui
