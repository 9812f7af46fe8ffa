#include "KeyboardState.h"

#include "platform/VirtualKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <map>

namespace kertix {
namespace {

// The pad's keys from the key events of the whole application. A key
// remembers "pressed" until its next query, as the asynchronous key state does.
class ApplicationKeyboard : public QObject, public KeyboardState {
public:
    ApplicationKeyboard() {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->installEventFilter(this);
    }

    bool Query(int16_t virtualKey) override {
        State& state = keys_[virtualKey];
        const bool result = state.down || state.pressed;
        state.pressed = false;
        return result;
    }

    bool IsActiveWindow(const QWidget* window) override { return QApplication::activeWindow() == window; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && watched->isWidgetType()) {
            const auto& key = static_cast<const QKeyEvent&>(*event);
            if (const int16_t code = CodeOf(key); code != 0 && !key.isAutoRepeat()) {
                State& state = keys_[code];
                state.down = event->type() == QEvent::KeyPress;
                state.pressed = state.pressed || state.down;
            }
        }
        return false;
    }

private:
    struct State {
        bool down = false;
        bool pressed = false;
    };

    static int16_t CodeOf(const QKeyEvent& key) {
        return platform::VirtualKeyOf(key.key(), key.modifiers() & Qt::KeypadModifier);
    }

    std::map<int16_t, State> keys_;
};

KeyboardState*& Installed() {
    static KeyboardState* installed = nullptr;
    return installed;
}

} // namespace

KeyboardState& Keyboard() {
    if (KeyboardState* installed = Installed())
        return *installed;
    static ApplicationKeyboard application;
    return application;
}

KeyboardState* InstallKeyboard(KeyboardState* keyboard) {
    KeyboardState* previous = Installed();
    Installed() = keyboard;
    return previous;
}

} // namespace kertix
