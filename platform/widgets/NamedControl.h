#pragma once

#include "FormFont.h"

#include <QString>

#include <utility>

namespace platform {

// A form's control, named as the tests and the layouts find it; `args` are
// what its constructor takes before the parent.
template <class Control, class Parent, class... Args>
Control* MakeNamed(Parent* parent, const QString& name, Args&&... args) {
    auto* control = new Control(std::forward<Args>(args)..., parent);
    control->setObjectName(name);
    return control;
}

// A control of a form that does not pass its own font on, in the forms' font.
template <class Control, class Parent> Control* MakeInFormFont(Parent* parent, const QString& name) {
    Control* control = MakeNamed<Control>(parent, name);
    control->setFont(FormFont());
    return control;
}

} // namespace platform
