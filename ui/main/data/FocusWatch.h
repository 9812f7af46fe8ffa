#pragma once

#include <QObject>

#include <functional>

namespace ui {

// The focus events of a control, which Qt gives only to an event filter; each
// handler runs behind the window's guard. The watch is a child of the control.
class FocusWatch final : public QObject {
public:
    static constexpr const char* kName = "FocusWatch";

    FocusWatch(QObject& watched, std::function<void()> gotFocus, std::function<void()> lostFocus);
    // Takes the watch off a control: no handler runs after it.
    static void Remove(QObject& watched);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> gotFocus_;
    std::function<void()> lostFocus_;
};

} // namespace ui
