// What the builders of the vibration and scaled-sensor loggers read of the
// dialog besides the common inputs.
#include "frmStartControls.h"

#include "StartBuilders.h"

#include <QLineEdit>
#include <QRadioButton>

namespace ui {

void frmStart::AddPageInputs(start_builders::StartInputs& inputs) {
    const Controls& c = C();
    if (Duration_)
        inputs.duration = Duration_->Value;
    for (size_t i = 0; i < c.optSensitivity.size() && inputs.sensitivityOption < 0; ++i)
        if (c.optSensitivity[i]->isChecked())
            inputs.sensitivityOption = static_cast<int>(i);
    inputs.upperText = c.upper.text->text();
    inputs.underText = c.under.text->text();
}

} // namespace ui
