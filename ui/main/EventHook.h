#pragma once

#include <QObject>

#include <functional>

class QEvent;
class QWidget;

namespace ui {

// Lets the window see a control's events before the control does: key
// presses by character, gaining and losing the focus. The handler returns
// true to swallow the event.
class EventHook final : public QObject {
public:
    using Handler = std::function<bool(QEvent& event)>;

    // The hook lives as long as the control.
    static void Install(QWidget& control, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EventHook(QWidget& control, Handler handler);

    Handler handler_;
};

} // namespace ui
