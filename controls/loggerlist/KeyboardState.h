#pragma once

#include <cstdint>

class QWidget;

// The keyboard as the key pad polls it, behind one seam that tests replace.
namespace kertix {

class KeyboardState {
public:
    virtual ~KeyboardState() = default;
    // True while the key is down, or when it was pressed since its last query.
    virtual bool Query(int16_t virtualKey) = 0;
    // Whether the application's active window is the given one.
    virtual bool IsActiveWindow(const QWidget* window) = 0;
};

// The application's keyboard, unless a test installed its own; returns the previous one.
KeyboardState& Keyboard();
KeyboardState* InstallKeyboard(KeyboardState* keyboard);

} // namespace kertix
