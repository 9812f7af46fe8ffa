#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The frames a logger receives, recognised by their shape and CRC.
namespace sim {

struct SimFrame {
    enum class Kind { Addressed, Search1, Search2, Cmd5555, BD };
    Kind FrameKind = Kind::Addressed;
    std::string Raw;     // the whole frame, CRC included
    std::string IdBytes; // addressed frames: the three ID bytes
    uint8_t Code = 0;    // addressed frames: the command code
    std::string Params;  // the bytes between the code (or the 55 55) and the CRC
};

// A start frame's parameters: the present time, then the delay and interval as
// the memory keeps them, then the type's settings. A switch-off carries the
// time and a fixed block instead.
constexpr std::size_t kStartTimeBytes = 6;
constexpr std::size_t kStartHeaderBytes = 12;
constexpr std::string_view kSwitchOffBlock = "\xFF\xFF\xFF\xFF\xFF\xFF\xF0";
bool IsSwitchOff(std::string_view StartParams);

// One whole frame (an IrDA packet without its leading byte); nullopt when its
// shape or CRC is wrong.
std::optional<SimFrame> DecodeFrame(std::string_view Frame);

// Tells whether three ID bytes belong to a logger on the line.
using LineIdFilter = std::function<bool(std::string_view IdBytes)>;

// Cuts frames out of a serial byte stream. A frame that arrives whole is taken
// at once; bytes that start no frame are dropped once a frame for the line
// follows them or the line has been quiet for a moment, so garbage before a
// frame never hides it.
// Like a logger on a noisy line, it hunts for frames meant for the line: the
// frame check starts at zero, so zero bytes in front of a frame still pass it
// as a longer frame for some other ID; a frame for a logger on the line with a
// known command, starting further on, wins over such a candidate.
class FrameReader {
public:
    // Without a filter every ID counts as one on the line.
    explicit FrameReader(LineIdFilter IsLineId = {}) : isLineId_(std::move(IsLineId)) {}
    std::vector<SimFrame> Feed(std::string_view Bytes);
    // The line has been quiet: what is left starts no frame.
    std::vector<SimFrame> Quiet();
    bool Pending() const { return !buffer_.empty(); }
    // Forgets the bytes heard so far.
    void Clear() { buffer_.clear(); }

private:
    enum class Match { Frame, Wait, Drop };
    // What the bytes from At on start: a frame, a frame still arriving, or none.
    Match TryAt(std::size_t at, SimFrame& frame, bool quiet) const;
    // The head's frame, or how many leading bytes to skip (Drop), or Wait.
    Match TryHead(SimFrame& frame, std::size_t& skip, bool quiet) const;
    // Whether bytes from At on are, or may still become, a frame meant for this line.
    bool MayBeForLine(std::size_t at) const;
    bool ForLine(const SimFrame& frame) const;
    std::vector<SimFrame> Drain(bool quiet);
    LineIdFilter isLineId_;
    std::string buffer_;
};

constexpr std::size_t kMaxFrameLength = 64;
constexpr std::chrono::milliseconds kQuietLine{60};

} // namespace sim
