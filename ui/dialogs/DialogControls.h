#pragma once

#include "platform/Twips.h"
#include "platform/widgets/NamedControl.h"
#include "ui/main/TwipsGeometry.h"

#include <QString>
#include <QWidget>

// What the dialogs of this folder share in building and placing their controls.
namespace dialog_controls {

using platform::MakeInFormFont;

inline float Twips(int pixels) {
    return static_cast<float>(platform::TwipsFromPixels(pixels));
}

inline float BottomTwips(const QWidget& control) {
    return ui::TopTwips(control) + ui::HeightTwips(control);
}

} // namespace dialog_controls
