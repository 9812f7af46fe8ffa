#pragma once

#include <QString>

#include <string>
#include <string_view>

// Text to and from a logger is Windows-1252, one byte a character; a
// character the code page cannot carry is written as "?".
namespace logger {

std::string ToCp1252(const QString& Text);
QString FromCp1252(std::string_view Bytes);

} // namespace logger
