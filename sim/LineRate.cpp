#include "LineRate.h"

#include <algorithm>
#include <thread>

namespace sim {
namespace {

constexpr int kBitsPerByte = 10;
constexpr std::chrono::milliseconds kSleepSlice{10};
constexpr std::size_t kUnpacedChunk = 4096;
constexpr std::size_t kPacedChunk = 16;

} // namespace

// A piece arrives when its last bit has gone out, so the wait comes before it is written.
bool LineRate::Pace(std::size_t Bytes, const std::atomic<bool>& Stop) {
    if (bitsPerSecond_ == 0)
        return !Stop;
    // A sleep that overshot does not slow the line: a piece that follows at once
    // goes out where the last one ended; after a pause the line starts afresh.
    const auto now = std::chrono::steady_clock::now();
    free_ = (now - free_ < kSleepSlice ? free_ : now) + TimeFor(Bytes);
    while (std::chrono::steady_clock::now() < free_) {
        if (Stop)
            return false;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
            free_ - std::chrono::steady_clock::now(), kSleepSlice));
    }
    return !Stop;
}

std::chrono::microseconds LineRate::TimeFor(std::size_t Bytes) const {
    if (bitsPerSecond_ == 0)
        return std::chrono::microseconds(0);
    return std::chrono::microseconds(static_cast<long long>(Bytes) * kBitsPerByte * 1000000 / bitsPerSecond_);
}

std::size_t LineRate::Chunk() const {
    return bitsPerSecond_ == 0 ? kUnpacedChunk : kPacedChunk;
}

} // namespace sim
