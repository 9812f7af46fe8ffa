#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace resources {

constexpr int32_t EnglishOffset = 10000;

// The text of a string-table entry by its full id (German id, or German id +
// 10000 for English); "" when the table has no such entry.
QString StringTableEntry(int32_t id);
// The same, but nullopt when the table has no such entry (an entry may be empty).
std::optional<QString> FindStringTableEntry(int32_t id);

} // namespace resources
