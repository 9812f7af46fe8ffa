#pragma once

#include <string_view>

// A text field of a file or a memory image without the blanks around it
// (only spaces: other white space stays, as the files' readers always did).
inline std::string_view WithoutSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}
