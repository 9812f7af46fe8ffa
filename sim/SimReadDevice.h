#pragma once

#include "LineRate.h"

#include <chrono>
#include <map>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// A reading device: up to seven data sets of loggers, served over its text
// protocol (list, data blocks, delete), with faults on demand: a list of
// another number of lines, a block with a damaged check, a delete that is
// neither done nor confirmed, and a slow pace: answers that come late and
// requests that are answered once for every copy heard. Thread-safe: the
// line's server feeds it while a test looks on.
namespace sim {

struct SimDataSet {
    std::string ID; // listed as it is, so a list can name what no logger has
    float TypeCode = 4.1f;
    uint8_t EndMarkerByte = 0xFF;
    std::string Data;
};

// How fast the device answers.
struct SimReadDevicePace {
    // From the end of a request line to the first byte of its answer.
    std::chrono::milliseconds ReplyDelay{0};
    // A request heard while an answer is due or going out is answered after
    // it; otherwise the busy device does not hear it.
    bool AnswerEveryCopy = false;
    // Each further copy of the same request heard in a row is answered this
    // much later than the copy before it.
    std::chrono::milliseconds LaterPerCopy{0};
};

// An answer and the moment its first byte goes out, on the device's own clock.
struct TimedAnswer {
    std::chrono::microseconds At;
    std::string Bytes;
};

class SimReadDevice {
public:
    static constexpr std::size_t kSlots = 7;

    // The data sets fill the first slots; the others are empty. Answers take
    // their time on a line of LineRateBps (0: none).
    explicit SimReadDevice(std::vector<SimDataSet> DataSets = {}, uint32_t LineRateBps = 0);

    // Bytes from the line; what the device sends back at once, "" for nothing.
    std::string Feed(std::string_view Bytes);
    // Bytes heard at Now, answered at the device's pace: the answers they call
    // for, each after the delay and after the answers before it.
    std::vector<TimedAnswer> Hear(std::string_view Bytes, std::chrono::microseconds Now);
    void SetPace(SimReadDevicePace Pace);

    // The list shows Count lines: empty ones added or the last ones left out.
    void SetListLineCount(std::size_t Count);
    // The list gives Length as the slot's length, whatever its data hold.
    void SetListedLength(std::size_t Slot, uint32_t Length);
    // The list shows Text as the slot's line, whatever the slot holds.
    void SetListLine(std::size_t Slot, std::string Text);
    // Every data request is answered with as many blocks as it asks for, those
    // beyond a data set's end filled with FF bytes.
    void AnswerEveryBlockAsked();
    // Block Block (from 0) of the slot goes out with a damaged check, every time.
    void CorruptBlock(std::size_t Slot, int32_t Block);
    // The delete of the slot is neither done nor confirmed.
    void IgnoreDeleteOf(std::size_t Slot);

    // The request lines heard, in order.
    std::vector<std::string> Requests() const;
    // Whether the slot still holds a data set.
    bool Holds(std::size_t Slot) const;

private:
    // The request lines complete in what has been heard so far.
    std::vector<std::string> Lines(std::string_view bytes);
    std::string Answer(const std::string& request);
    std::string List() const;
    uint32_t ListedLength(std::size_t slot) const;
    std::string Blocks(std::size_t slot, int32_t first, int32_t count) const;
    std::string Delete(std::size_t slot);

    mutable std::mutex mutex_;
    std::vector<SimDataSet> slots_;
    std::vector<bool> held_;
    std::size_t listLines_ = kSlots;
    bool everyBlockAsked_ = false;
    std::map<std::size_t, std::string> listLineTexts_;
    std::map<std::size_t, uint32_t> listedLengths_;
    std::set<std::pair<std::size_t, int32_t>> corruptBlocks_;
    std::set<std::size_t> ignoredDeletes_;
    std::vector<std::string> requests_;
    std::string pending_;
    SimReadDevicePace pace_;
    LineRate rate_;
    std::chrono::microseconds busyUntil_{0};
    std::string lastRequest_;
    int copiesInARow_ = 0;
};

} // namespace sim
