#pragma once

#include <cstdint>

// Logger type codes (LoggerVersion): single-precision numbers compared exactly.
namespace LoggerType {
constexpr float V15 = 1.5f;
constexpr float V30 = 3.0f;
constexpr float V31 = 3.1f;
constexpr float V40 = 4.0f;
constexpr float V41 = 4.1f;
constexpr float V42 = 4.2f;
constexpr float V43 = 4.3f;
constexpr float V45 = 4.5f;
constexpr float V50 = 5.0f;
constexpr float V51 = 5.1f;
constexpr float V52 = 5.2f;
constexpr float V53 = 5.3f;
constexpr float V61 = 6.1f;
constexpr float V62 = 6.2f;
constexpr float V80 = 8.0f;
constexpr float V81 = 8.1f;
constexpr float V82 = 8.2f;
constexpr float V83 = 8.3f;
constexpr float V90 = 9.0f;
constexpr float V91 = 9.1f;
constexpr float V93 = 9.3f;
constexpr float V240 = 24.0f; // the reading device
} // namespace LoggerType

// German string id of a type's label (the same text in both languages but for
// "TEMP 0,1"); 0 for the reading device and for unknown codes.
int32_t TypeLabelId(float code);
