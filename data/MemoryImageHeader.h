#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// The common header at the start of a logger's memory image. Every reader
// fails with a run-time error when the image ends before the bytes it needs.
namespace MemoryImageHeader {

// Layout A: date and time in bytes 0-5 plus the start delay; layout B: date and
// time in bytes 32-37, no delay.
enum class StartLayout { A, B };
// The interval in bytes 9-11, or in bytes 9-10 only (type 3.0).
enum class IntervalForm { ThreeBytes, TwoBytes };

constexpr size_t FlagByte = 13;
constexpr uint8_t LayoutBFlag = 0x08;

StartLayout LayoutOf(std::string_view image);

// The start date and time of the layout in seconds since the date origin;
// nothing when a byte is not BCD or the fields make no date.
std::optional<int64_t> StartSeconds(std::string_view image, StartLayout layout);

// The time of a stream's time mark at position: six BCD bytes (bit 7 of each
// ignored) in the order second, minute, hour, day, month, year; nothing as above.
std::optional<int64_t> TimeMarkSeconds(std::string_view image, size_t position);

// Bytes 6-8 all 0xFF: the logger was switched off.
bool IsSwitchedOff(std::string_view image);

int64_t DelaySeconds(std::string_view image);
int64_t IntervalSeconds(std::string_view image, IntervalForm form);

// Bytes 16-30 without the blanks around the name.
QString LoggerName(std::string_view image);

} // namespace MemoryImageHeader
