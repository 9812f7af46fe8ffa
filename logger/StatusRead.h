#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

class clsCommun;

namespace logger {

// Reads the logger's status into its record: switched off or no measuring
// program, fill level, status flag, sampling interval, active channels and,
// for type 5.3, the current. False when there is no valid reply.
bool ReadStatus(clsCommun& Commun, int16_t Index);

// The sampling interval in seconds from status bytes 13 to 15; nullopt for
// bytes no interval the program writes can give.
std::optional<uint32_t> StatusInterval(std::string_view Status, float LoggerVersion);

} // namespace logger
