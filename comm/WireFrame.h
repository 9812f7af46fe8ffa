#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct StartSettingsRecord;

// The frames every transport sends: logger ID (three bytes), command code,
// parameters, CRC. Builders return nullopt when the ID or a hex parameter is no
// hex text, so a bad argument never reaches a logger as a wrong frame.
namespace comm {

// A count of seconds (the start delay, the sampling interval) as six hex
// digits; its first two bytes are sent one higher than their value (an FF
// byte goes out as 00).
std::string CountHex(int64_t seconds);

// ID, code and parameters (hex text), followed by their CRC.
std::optional<std::string> BuildFrame(std::string_view LoggerID, uint8_t Code,
                                      std::string_view ParamHex = {});

// CmdSetName: the name's bytes, padded with spaces or cut to 15, travel raw.
std::optional<std::string> BuildSetNameFrame(std::string_view LoggerID, std::string_view Name);

// CmdStart with the present time of the current clock, the start delay and the
// start record's interval, or the switch-off block. A start time that is due
// (or the start-immediately flag) becomes the present time plus 2 seconds and
// is written back into Start.
std::optional<std::string> BuildStartFrame(std::string_view LoggerID, StartSettingsRecord& Start,
                                           std::string_view ParamHex);

// CmdB3: over the RS232 and USB infrared adapters the start record's type
// parameters follow unless it switches off; over IrDA the code stands alone.
std::optional<std::string> BuildB3Frame(std::string_view LoggerID, const StartSettingsRecord& Start,
                                        bool WithTypeParameters);

// Frames without a logger ID.
std::optional<std::string> Build5555Frame(std::string_view ParamHex);
std::string BuildBDFrame();
std::string SearchFrame1(); // AA 55 AA A2 and its CRC
std::string SearchFrame2(); // 00 00 and its CRC: four zero bytes

// The abort the IrDA library sends when a memory read stops: ID, D0, CRC.
std::string BuildAbortFrame(std::string_view IdBytes);

// Parts of a reply; nullopt when the reply is too short to hold them.
std::optional<uint8_t> ReplyCodeOf(std::string_view Reply);

struct CommandInfo;
// A candidate reply of the expected length: its CRC must be good, then its reply
// code the command's, or (identity records of CmdConnect and CmdBD) its first
// three bytes the addressed ID.
bool ReplyAccepted(const CommandInfo& Command, std::string_view Candidate, std::string_view IdBytes);

} // namespace comm
