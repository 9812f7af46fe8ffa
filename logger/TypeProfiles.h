#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// What the search sets per logger type and which reads identify a logger of it.
namespace logger {

enum class IdentifyReads {
    None,           // identified without a further command
    Status,         // the status read decides
    StatusThenType, // a good status read, then the type's own read decides
    TypeOnly,       // the type's own read decides; no status read
};

struct TypeProfile {
    std::optional<int32_t> DataStart; // nullopt: unchanged
    std::optional<QString> NumberFormat;
    std::optional<int32_t> UnitId; // string id; 0 for no unit
    std::optional<int32_t> Decimals;
    int32_t CalValuesUpper = 10;
    bool CalFirstIsOne = false;
    bool SetsEndMarker = true;
    IdentifyReads Reads = IdentifyReads::None;
    bool StatusFailureMessage = false; // the "fehler" box when the status read fails
    bool ReadingDevice = false;
};

constexpr int32_t kNoUnit = 0;

const TypeProfile& ProfileOf(float TypeCode);

} // namespace logger
