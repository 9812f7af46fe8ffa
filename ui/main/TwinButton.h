#pragma once

#include <QPushButton>

namespace ui {

// A hidden twin of a toolbar button: it lies out of sight, takes no focus, and
// its access key presses it at once (an ordinary button first flashes its
// press, which nobody sees here). A key that two controls share only moves the focus.
class TwinButton final : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    bool event(QEvent* event) override;
};

} // namespace ui
