#pragma once

#include <QDateTime>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the counting loggers do besides their memory: the 9.3 counter and
// its setting, the km logger's trips.
namespace sim {

// Type 9.3's pulse counter, four bytes from 0x30, most significant first.
constexpr std::size_t kCounter93Address = 0x30;
constexpr std::size_t kCounter93Bytes = 4;

// CmdCalibrate of type 9.3 carries the wanted reading times 10^d: the
// counter becomes it divided by the factor field at 0x20 (factor times
// 10^d), so the reading shows as written. Without a factor the counter stays.
void SetCounter93(std::string& Memory, std::string_view Params);

// One trip of a km logger whose data end at EndOfData: ignition on at From
// pulses, off at To, both event records at At, then an erased record that
// ends the data. The new end of data; nullopt when the memory has no room.
std::optional<std::size_t> AppendTrip(std::string& Memory, std::size_t EndOfData, uint8_t Marker,
                                      const QDateTime& At, uint32_t From, uint32_t To);

} // namespace sim
