#pragma once

#include <chrono>
#include <cstdint>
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

// One whole frame (an IrDA packet without its leading byte); nullopt when its
// shape or CRC is wrong.
std::optional<SimFrame> DecodeFrame(std::string_view Frame);

// Cuts frames out of a serial byte stream. A frame that arrives whole is taken
// at once; bytes that start no frame are dropped one at a time once the line
// has been quiet for a moment, so garbage before a frame never hides it.
class FrameReader {
public:
    std::vector<SimFrame> Feed(std::string_view Bytes);
    // The line has been quiet: what is left starts no frame.
    std::vector<SimFrame> Quiet();
    bool Pending() const { return !buffer_.empty(); }

private:
    enum class Match { Frame, Wait, Drop };
    Match TryHead(SimFrame& frame, bool quiet);
    std::vector<SimFrame> Drain(bool quiet);
    std::string buffer_;
};

constexpr std::size_t kMaxFrameLength = 64;
constexpr std::chrono::milliseconds kQuietLine{60};

} // namespace sim
