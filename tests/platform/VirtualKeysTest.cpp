/*
 * Pins down how Qt key events turn into virtual key codes, a shift bit mask and character codes.
 * The tests are tables or direct checks with no shared state, each calling one conversion function
 * and comparing its result. A result of 0 stands for a key or press with no equivalent.
 */
#include "platform/VirtualKeys.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(VirtualKeys, QtKeysMapToTheirVirtualKeyCodes) {
    struct Case {
        int key;
        bool keypad;
        int16_t code;
    };
    // The keypad flag changes the outcome for some keys: Key_Plus gives 0x6B on the keypad and 0
    // off it, while Key_Left gives 0x25 both ways.
    const Case cases[] = {
        {Qt::Key_Left, false, 0x25},  {Qt::Key_Up, false, 0x26},    {Qt::Key_Right, false, 0x27},
        {Qt::Key_Down, false, 0x28},  {Qt::Key_Home, false, 0x24},  {Qt::Key_Backspace, false, 0x08},
        {Qt::Key_Plus, true, 0x6B},   {Qt::Key_Minus, true, 0x6D},  {Qt::Key_5, true, 0x65},
        {Qt::Key_Left, true, 0x25},   {Qt::Key_Plus, false, 0},     {Qt::Key_C, false, 'C'},
        {Qt::Key_7, false, '7'},      {Qt::Key_F1, false, 0x70},    {Qt::Key_F12, false, 0x7B},
        {Qt::Key_Space, false, 0x20}, {Qt::Key_Enter, true, 0x0D},  {Qt::Key_Shift, false, 0x10},
        {Qt::Key_unknown, false, 0},  {Qt::Key_VolumeUp, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyOf(c.key, c.keypad), c.code) << std::hex << c.key << " keypad " << c.keypad;
}

TEST(VirtualKeys, TheShiftMaskHoldsShiftCtrlAndAlt) {
    EXPECT_EQ(ShiftMaskOf(Qt::NoModifier), 0);
    EXPECT_EQ(ShiftMaskOf(Qt::ShiftModifier), 1);
    // The keypad modifier adds no bit.
    EXPECT_EQ(ShiftMaskOf(Qt::ControlModifier | Qt::KeypadModifier), 2);
    // 1 for Shift, 2 for Ctrl and 4 for Alt add up to 7.
    EXPECT_EQ(ShiftMaskOf(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier), 7);
}

TEST(VirtualKeys, KeyPressesGiveTheirCharacterCodes) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        int16_t ascii;
    };
    // Ctrl+C gives 3 with or without Shift. Backspace has empty text yet gives 8, so the key must
    // count as well as the text. U+00E4 keeps its value 0xE4, while U+20AC gives 0.
    const Case cases[] = {
        {Qt::Key_C, Qt::ControlModifier, "c", 3},
        {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, "C", 3},
        {Qt::Key_Space, Qt::NoModifier, " ", 32},
        {Qt::Key_A, Qt::ShiftModifier, "A", 'A'},
        {Qt::Key_Backspace, Qt::NoModifier, "", 8},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", 27},
        {Qt::Key_Return, Qt::NoModifier, "\r", 13},
        {Qt::Key_Left, Qt::NoModifier, "", 0},
        {Qt::Key_X, Qt::AltModifier, "x", 0},
        {Qt::Key_Adiaeresis, Qt::NoModifier, "\xc3\xa4", 0xE4},
        {Qt::Key_unknown, Qt::NoModifier, "\xe2\x82\xac", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyAsciiOf(c.key, c.modifiers, QString::fromUtf8(c.text)), c.ascii) << c.text;
}

} // namespace
