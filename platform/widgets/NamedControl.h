#pragma once

#include <QString>

namespace platform {

// A form's control, named as the tests and the layouts find it.
template <class Control, class Parent> Control* MakeNamed(Parent* parent, const QString& name) {
    auto* control = new Control(parent);
    control->setObjectName(name);
    return control;
}

} // namespace platform
