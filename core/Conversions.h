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

QString CommaToDot(QString Text);

// 1-based position of the first NUL byte, 0 when there is none.
int NulPosition(std::string_view Text);
