#pragma once

#include <QString>

#include <optional>

// Entries of INI files as the old profile functions had them: sections and keys
// compare without regard to case, values are trimmed and lose one pair of
// surrounding quotes.
namespace platform {

// nullopt when the file, the section or the entry is missing.
std::optional<QString> IniRead(const QString& fileName, const QString& section, const QString& entry);
// Creates the file and the section when missing; replaces the entry's value in place.
bool IniWrite(const QString& fileName, const QString& section, const QString& entry, const QString& value);

} // namespace platform
