#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A logger's answer to CmdConnect, and one record per logger in a search reply:
// ID, memory size in kB, type byte, end-of-data marker byte, state, CRC.
namespace comm {

struct IdentityRecord {
    std::string LoggerID; // six hex digits
    uint8_t MemorySize = 0;
    uint8_t TypeByte = 0;
    uint8_t EndMarkerByte = 0;
    uint8_t StateByte = 0;

    // From the first seven bytes; nullopt when fewer arrived. The CRC is the
    // transport's to check.
    static std::optional<IdentityRecord> Parse(std::string_view Bytes);

    float TypeCode() const;
    std::string EndMarker() const; // the marker byte twice
    bool SwitchedOff() const { return StateByte != 0; }
    // The nine bytes a logger sends.
    std::string Encode() const;
};

// A search over the COM transports keeps records whose first ID byte is 0x70
// to 0x90 or exactly 0xF0 (the reading device); over the RS485 adapter 0x70 to 0x90 only.
bool SearchAcceptsFirstIdByte(uint8_t FirstIdByte, bool Rs485Adapter);

// 0x52 is 5.2 (both hex digits decimal); otherwise the byte's value divided by
// ten (0xF0 is 24, the reading device).
float TypeCodeFromByte(uint8_t TypeByte);
// The byte a logger of a type code sends (the simulator's side of the rule).
uint8_t TypeByteFromCode(float TypeCode);

constexpr std::size_t kIdentityBytesWithoutCrc = 7;

} // namespace comm
