#pragma once

#include "core/LoggerRecord.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The check of a memory dump: the good blocks' payloads joined into the
// memory image, and whether that image holds the whole measurement.
namespace logger {

// 10, 12 or 15 bytes by type code.
std::size_t DumpBlockLength(float TypeCode);

struct CheckedDump {
    std::string Image;
    bool Complete = false;
};

// Called once per step of the check with the steps so far and their total.
using DumpStep = std::function<void(int32_t Step, int32_t Total)>;

// A good block passes its CRC and, where blocks carry their address, follows
// the one before it (the first one: address 0). Skips stray bytes before the
// first good block one at a time, stops at a bad block after a good one, where
// less than a block is left, or where the image holds MemorySize x 1024 bytes.
CheckedDump CheckDump(std::string_view Dump, const LoggerRecord& Record, const DumpStep& Step);

// Where the conversion ends the data in Image: at the end-of-data marker,
// searched as the converters search it (from DataStart on); for type 9.0
// after its last whole record. Nothing when there is no end: a full memory,
// or an image without a marker.
std::optional<std::size_t> EndOfDataIn(std::string_view Image, const LoggerRecord& Record);

} // namespace logger
