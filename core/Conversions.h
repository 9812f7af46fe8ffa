#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

// Byte strings (one char per byte) and their hex text: two upper-case digits a
// byte. A hex text of odd length ends in a one-digit byte ("ABC" is AB 0C).
// nullopt when the text holds a character that is no hex digit: an empty
// result is a valid one, so a failure must be told apart from it.
std::optional<std::string> HexToStr(std::string_view Hex);
std::string StrToHex(std::string_view Bytes);

// The last Digits upper-case hex digits of Value, padded with zeros: a
// fraction is rounded first, halves to even, and a negative value is written
// in two's complement before the digits are cut (HexN(-1, 2) is "FF").
// A value that is no number or beyond 64 bits raises an overflow.
std::string HexN(double Value, int Digits);
inline std::string Hex2(double Value) {
    return HexN(Value, 2);
}
inline std::string Hex4(double Value) {
    return HexN(Value, 4);
}
inline std::string Hex8(double Value) {
    return HexN(Value, 8);
}

QString CommaToDot(QString Text);

// 1-based position of the first NUL byte, 0 when there is none.
int NulPosition(std::string_view Text);
