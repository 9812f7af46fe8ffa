/*
 * Translates Qt keys into virtual-key codes, modifier bits and character codes. Codes that run in
 * step with Qt's values are computed by range and the rest come from small tables. The character
 * lookup reuses the key lookup for control keys, whose key code is also their ASCII code.
 */
#include "platform/VirtualKeys.h"

namespace platform {
namespace {

constexpr int kFunctionKeys = 24;
constexpr int16_t kLatin1Limit = 0x100;
// 'A' is 65, so the base is 64 and Ctrl+C gives 67 - 64 = 3.
constexpr int16_t kControlLetterBase = 'A' - 1;

struct KeyCode {
    int qtKey;
    int16_t code;
};

// Keys whose code does not follow from their character.
constexpr KeyCode kNamedKeys[] = {
    {Qt::Key_Backspace, VirtualKey::Back},  {Qt::Key_Tab, VirtualKey::Tab},
    {Qt::Key_Backtab, VirtualKey::Tab},     {Qt::Key_Return, VirtualKey::Return},
    {Qt::Key_Enter, VirtualKey::Return},    {Qt::Key_Shift, VirtualKey::Shift},
    {Qt::Key_Control, VirtualKey::Control}, {Qt::Key_Alt, VirtualKey::Menu},
    {Qt::Key_Escape, VirtualKey::Escape},   {Qt::Key_Space, VirtualKey::Space},
    {Qt::Key_PageUp, VirtualKey::Prior},    {Qt::Key_PageDown, VirtualKey::Next},
    {Qt::Key_End, VirtualKey::End},         {Qt::Key_Home, VirtualKey::Home},
    {Qt::Key_Left, VirtualKey::Left},       {Qt::Key_Up, VirtualKey::Up},
    {Qt::Key_Right, VirtualKey::Right},     {Qt::Key_Down, VirtualKey::Down},
    {Qt::Key_Insert, VirtualKey::Insert},   {Qt::Key_Delete, VirtualKey::Delete},
};

// The numeric keypad's own codes; its other keys (arrows, Home, Enter) keep the main codes.
constexpr KeyCode kKeypadKeys[] = {
    {Qt::Key_Asterisk, VirtualKey::Multiply}, {Qt::Key_Plus, VirtualKey::Add},
    {Qt::Key_Minus, VirtualKey::Subtract},    {Qt::Key_Period, VirtualKey::Decimal},
    {Qt::Key_Comma, VirtualKey::Decimal},     {Qt::Key_Slash, VirtualKey::Divide},
};

} // namespace

int16_t VirtualKeyOf(int qtKey, bool keypad) {
    // Keypad codes must be tried first, or the main digit range below would claim the keypad
    // digits: a keypad 5 gives 0x65, a main 5 gives 0x35. A keypad key found in neither place here
    // falls through to the main codes.
    if (keypad) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return static_cast<int16_t>(VirtualKey::Numpad0 + (qtKey - Qt::Key_0));
        for (const KeyCode& k : kKeypadKeys)
            if (k.qtKey == qtKey)
                return k.code;
    }
    // Letters and digits are their upper-case characters.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<int16_t>(qtKey);
    // The offset from F1 carries over: F5 gives 0x70 + 4 = 0x74. Keys beyond F24 match nothing
    // below and give 0.
    if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + kFunctionKeys)
        return static_cast<int16_t>(VirtualKey::F1 + (qtKey - Qt::Key_F1));
    for (const KeyCode& k : kNamedKeys)
        if (k.qtKey == qtKey)
            return k.code;
    return 0;
}

int16_t ShiftMaskOf(Qt::KeyboardModifiers modifiers) {
    int16_t mask = 0;
    if (modifiers & Qt::ShiftModifier)
        mask |= ShiftMask::Shift;
    if (modifiers & Qt::ControlModifier)
        mask |= ShiftMask::Ctrl;
    if (modifiers & Qt::AltModifier)
        mask |= ShiftMask::Alt;
    return mask;
}

int16_t KeyAsciiOf(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
    // This comes before the Ctrl and Alt test below, which would otherwise swallow the control
    // letters.
    if ((modifiers & Qt::ControlModifier) && qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return static_cast<int16_t>(qtKey - kControlLetterBase);
    switch (qtKey) {
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Also reached with Ctrl or Alt held, so Ctrl+Return still gives 13.
        return VirtualKeyOf(qtKey, false);
    default:
        break;
    }
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier))
        return 0;
    // A single character from space up to 0xFF passes with its own code: é gives 233, while the
    // euro sign, U+20AC, gives 0.
    if (text.size() == 1 && text.at(0).unicode() >= VirtualKey::Space && text.at(0).unicode() < kLatin1Limit)
        return static_cast<int16_t>(text.at(0).unicode());
    return 0;
}

} // namespace platform
