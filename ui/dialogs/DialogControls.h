#pragma once

#include "platform/Twips.h"
#include "platform/widgets/FormFont.h"
#include "platform/widgets/NamedControl.h"
#include "ui/main/TwipsGeometry.h"

#include <QString>
#include <QWidget>

// What the dialogs of this folder share in building and placing their controls.
namespace dialog_controls {

// A control named as the tests and the layouts find it, in the forms' font.
template <class T> T* Make(QWidget* parent, const QString& name) {
    T* control = platform::MakeNamed<T>(parent, name);
    control->setFont(platform::FormFont());
    return control;
}

inline float Twips(int pixels) {
    return static_cast<float>(platform::TwipsFromPixels(pixels));
}

inline float BottomTwips(const QWidget& control) {
    return ui::TopTwips(control) + ui::HeightTwips(control);
}

} // namespace dialog_controls
