#pragma once

#include <cstdint>

class QWidget;

// The keyboard as the key pad polls it, behind one seam that tests replace.
namespace kertix {

// Virtual-key codes of the keys the pad polls.
namespace PadKey {
constexpr int16_t Back = 0x08;
constexpr int16_t Home = 0x24;
constexpr int16_t Left = 0x25;
constexpr int16_t Up = 0x26;
constexpr int16_t Right = 0x27;
constexpr int16_t Down = 0x28;
constexpr int16_t Add = 0x6B;      // numeric keypad plus
constexpr int16_t Subtract = 0x6D; // numeric keypad minus
} // namespace PadKey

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
