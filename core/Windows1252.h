#pragma once

#include <QString>

#include <string>
#include <string_view>

// Text to and from loggers and the program's own files is Windows-1252, one
// byte a character; a character the code page cannot carry is written as "?".
std::string ToWindows1252(const QString& Text);
QString FromWindows1252(std::string_view Bytes);
