#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The loggers' command set, by the command index that the logger operations pass
// to the transports. One table serves every transport, the frame builder and
// the logger simulator.
namespace comm {

// Command codes (the byte after the logger ID) and the reply codes the loggers
// answer with. Codes without a caller are kept so that frames can be named.
namespace CommandCode {
constexpr uint8_t Connect = 0xA0;
constexpr uint8_t ReadStatus = 0xA3;
constexpr uint8_t A9 = 0xA9;
constexpr uint8_t ReadValue = 0xAB;
constexpr uint8_t ReadBlock = 0xAD;
constexpr uint8_t ReadMemory = 0xAF;
constexpr uint8_t Start = 0xB0;
constexpr uint8_t SetName = 0xB1;
constexpr uint8_t SetMode = 0xB2;
constexpr uint8_t B3 = 0xB3;
constexpr uint8_t Calibrate = 0xB4;
constexpr uint8_t B6 = 0xB6;
constexpr uint8_t WriteInfo = 0xBA;
constexpr uint8_t ReadInfo = 0xBB;
constexpr uint8_t BC = 0xBC;
constexpr uint8_t BD = 0xBD;
constexpr uint8_t WriteData = 0xBE;
constexpr uint8_t BF = 0xBF;
constexpr uint8_t Abort = 0xD0;
constexpr uint8_t Prefix5555 = 0x55; // Cmd5555 starts with this byte twice
constexpr uint8_t Search = 0xAA;     // first byte of the first search frame
} // namespace CommandCode

namespace ReplyCode {
constexpr uint8_t ReadStatus = 0xC3;
constexpr uint8_t A9 = 0xC9;
constexpr uint8_t ReadValue = 0xCB;
constexpr uint8_t ReadBlock = 0xCD;
constexpr uint8_t Start = 0xA0;
constexpr uint8_t SetName = 0xC1;
constexpr uint8_t SetMode = 0xC2;
constexpr uint8_t B3 = 0xC4;
constexpr uint8_t Calibrate = 0xA4;
constexpr uint8_t B6 = 0xC6;
constexpr uint8_t WriteInfo = 0xCA;
constexpr uint8_t ReadInfo = 0xCB;
constexpr uint8_t BC = 0xCC;
constexpr uint8_t WriteData = 0xCE;
constexpr uint8_t BF = 0xCF;
constexpr uint8_t Cmd5555 = 0xC5;
} // namespace ReplyCode

// Command indexes that the logger operations pass.
namespace Cmd {
constexpr int32_t Connect = 0;
constexpr int32_t Nothing = 1;
constexpr int32_t ReadStatus = 2;
constexpr int32_t A9 = 3;
constexpr int32_t ReadValue = 4;
constexpr int32_t ReadBlock = 5;
constexpr int32_t ReadMemory = 6;
constexpr int32_t Start = 7;
constexpr int32_t SetName = 8;
constexpr int32_t SetMode = 9;
constexpr int32_t Calibrate = 10;
constexpr int32_t BC = 11;
constexpr int32_t WriteData = 12;
constexpr int32_t BF = 13;
constexpr int32_t BD = 14;
constexpr int32_t Search = 15;
constexpr int32_t Cmd5555 = 20;
constexpr int32_t B3 = 21;
constexpr int32_t B6 = 182;
constexpr int32_t WriteInfo = 186;
constexpr int32_t ReadInfo = 187;
} // namespace Cmd

// The transports as bit flags: which of them carry a command.
namespace Transport {
constexpr uint8_t SerialAdapter = 0x01; // RS232 infrared adapter and RS232 loggers
constexpr uint8_t Rs485 = 0x02;
constexpr uint8_t UsbInfrared = 0x04;
constexpr uint8_t IrDA = 0x08;
constexpr uint8_t Com = SerialAdapter | Rs485 | UsbInfrared;
} // namespace Transport

// How a transport accepts a reply beyond its length and CRC.
enum class ReplyCheck : uint8_t {
    None,          // no reply is awaited, or the caller checks
    ReplyCode,     // byte 4 (1-based) is the command's reply code
    IdEcho,        // bytes 1-3 are the addressed ID (identity record)
    SearchRecords, // identity records, first ID byte 0x70-0x90 or 0xF0
};

struct CommandInfo {
    int32_t Cmd;
    std::string_view Name;
    std::optional<uint8_t> Code;  // none for index 1, which sends nothing
    std::optional<uint8_t> Reply; // the reply code where one is checked
    ReplyCheck Check;
    int16_t ReplyLength;  // ExpectedLen the callers pass; 0: by type, a dump, or no caller
    int32_t ComTimeoutMs; // nominal ms; 0: none of its own
    int32_t Rs485TimeoutMs;
    uint8_t Transports;
};

// nullptr for an index that is not in the table.
const CommandInfo* FindCommand(int32_t Cmd);
// The addressed command of a code (the byte after the ID); nullptr when unknown.
const CommandInfo* FindCommandByCode(uint8_t Code);
bool Supports(const CommandInfo& Info, uint8_t TransportFlag);

// Lengths shared by every frame.
constexpr std::size_t kIdBytes = 3;
constexpr std::size_t kCrcBytes = 2;
constexpr std::size_t kAckReplyLength = 6; // ID, reply code, CRC
constexpr std::size_t kIdentityRecordLength = 9;
constexpr std::size_t kNameLength = 15;         // CmdSetName's raw characters
constexpr std::size_t kWriteDataBytes = 8;      // CmdWriteData's data bytes
constexpr std::size_t kInfoChunkBytes = 16;     // one piece of additional information
constexpr std::size_t kReadBlockDataBytes = 16; // data bytes of a CmdReadBlock reply

} // namespace comm
