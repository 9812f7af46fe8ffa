#pragma once

#include <QString>
#include <Qt>

#include <cstdint>

// Keys as the original's controls saw them: virtual-key codes, the Shift mask of
// the key events and the character code of a key press. The graph's key events
// and the key pad's polling both read keys through this one map.
namespace platform {

namespace VirtualKey {
constexpr int16_t Back = 0x08;
constexpr int16_t Tab = 0x09;
constexpr int16_t Return = 0x0D;
constexpr int16_t Shift = 0x10;
constexpr int16_t Control = 0x11;
constexpr int16_t Menu = 0x12;
constexpr int16_t Escape = 0x1B;
constexpr int16_t Space = 0x20;
constexpr int16_t Prior = 0x21;
constexpr int16_t Next = 0x22;
constexpr int16_t End = 0x23;
constexpr int16_t Home = 0x24;
constexpr int16_t Left = 0x25;
constexpr int16_t Up = 0x26;
constexpr int16_t Right = 0x27;
constexpr int16_t Down = 0x28;
constexpr int16_t Insert = 0x2D;
constexpr int16_t Delete = 0x2E;
constexpr int16_t Numpad0 = 0x60;
constexpr int16_t Multiply = 0x6A;
constexpr int16_t Add = 0x6B;
constexpr int16_t Subtract = 0x6D;
constexpr int16_t Decimal = 0x6E;
constexpr int16_t Divide = 0x6F;
constexpr int16_t F1 = 0x70;
} // namespace VirtualKey

// The bits of the Shift argument of the key events.
namespace ShiftMask {
constexpr int16_t Shift = 1;
constexpr int16_t Ctrl = 2;
constexpr int16_t Alt = 4;
} // namespace ShiftMask

// The virtual-key code of a Qt key; keypad picks the numeric keypad's codes
// (Qt marks those keys with Qt::KeypadModifier). 0 for a key without a code.
int16_t VirtualKeyOf(int qtKey, bool keypad);

int16_t ShiftMaskOf(Qt::KeyboardModifiers modifiers);

// The character code that a key press delivers: Ctrl with a letter gives 1 to
// 26, the control keys their ASCII codes, other keys the Latin-1 code of their
// text. 0 when the key delivers no character.
int16_t KeyAsciiOf(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

} // namespace platform
