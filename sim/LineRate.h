#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>

// Paces what a simulated logger sends to a line rate in bits per second, ten
// bits a byte (start, eight data, stop). The pace is real time: the simulator
// keeps its own clock, whatever clock the program under test runs on.
namespace sim {

class LineRate {
public:
    explicit LineRate(uint32_t BitsPerSecond = 0) : bitsPerSecond_(BitsPerSecond) {}
    // Waits while Bytes go out on the line; returns early (false) when Stop is set.
    bool Pace(std::size_t Bytes, const std::atomic<bool>& Stop);
    // Largest piece to write at once, so that pacing stays smooth.
    std::size_t Chunk() const;
    // How long Bytes take on the line; nothing when unthrottled.
    std::chrono::microseconds TimeFor(std::size_t Bytes) const;

private:
    uint32_t bitsPerSecond_;
    std::chrono::steady_clock::time_point free_{};
};

} // namespace sim
