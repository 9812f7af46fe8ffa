#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Faults on demand: a damaged CRC in a reply or in chosen dump blocks, lost and
// late replies, a link that drops after a number of bytes, and the same kinds at
// random rates. Every choice comes from one seeded generator, so a run with the
// same seed and the same conversation damages the same bytes.
namespace sim {

struct ReplyFate {
    bool Lost = false;
    std::chrono::milliseconds Delay{0};
};

class FaultInjector {
public:
    explicit FaultInjector(uint32_t Seed = 1) : random_(Seed) {}

    void Reseed(uint32_t Seed);
    void CorruptNextReplies(int Count);
    void LoseNextReplies(int Count);
    void DelayNextReplies(int Count, std::chrono::milliseconds By);
    // Block Index (from 0) of each of the next Dumps memory reads goes out
    // twice in a row, or not at all.
    void RepeatDumpBlock(std::size_t Index, int Dumps);
    void DropDumpBlock(std::size_t Index, int Dumps);
    // Damages block Index (from 0) of the next memory read.
    void CorruptDumpBlock(std::size_t Index);
    // The next stream (reply or memory read) stops after Bytes; the link drops.
    void DropLinkAfter(std::size_t Bytes);
    // The next memory read stops after Bytes and falls silent; the link stays up.
    void StallDumpAfter(std::size_t Bytes);
    // The next memory read on the serial line falls silent for Pause before
    // block Index, then sends the rest: a logger that goes on after the
    // program's transfer has ended.
    void PauseDumpBefore(std::size_t Index, std::chrono::milliseconds Pause);
    // The next memory read on the serial line stops after Bytes and the line
    // itself goes away (the pseudo-terminal closes): a power loss mid-dump.
    void VanishLineDuringDump(std::size_t Bytes);
    // The next memory read on the serial line goes out Copies times in a row.
    void RepeatNextDump(int Copies);
    // The next replies carry another logger's ID (with a CRC to match).
    void MisaddressNextReplies(int Count);
    // Chances per reply and per dump block; 0 switches a kind off.
    void SetRates(double CorruptReply, double LoseReply, double CorruptBlock);

    // Used by the servers: damages Reply where a fault is due and tells its fate.
    ReplyFate OnReply(std::string& Reply);
    void OnDump(std::vector<std::string>& Blocks);
    std::optional<std::size_t> TakeLinkDrop();
    std::optional<std::size_t> TakeDumpStall();
    std::optional<std::pair<std::size_t, std::chrono::milliseconds>> TakeDumpPause();
    int TakeDumpCopies();
    std::optional<std::size_t> TakeLineVanish();

private:
    struct BlockFault {
        std::size_t Index;
        bool Drop;
        int Dumps;
    };

    bool Chance(double rate);
    void DamageCrc(std::string& bytes);

    std::mutex mutex_;
    std::mt19937 random_;
    int corruptReplies_ = 0;
    int loseReplies_ = 0;
    int lateReplies_ = 0;
    std::chrono::milliseconds lateBy_{0};
    std::set<std::size_t> corruptBlocks_;
    std::vector<BlockFault> blockFaults_;
    std::optional<std::size_t> dropAfter_;
    std::optional<std::size_t> stallAfter_;
    std::optional<std::size_t> vanishAfter_;
    std::optional<std::pair<std::size_t, std::chrono::milliseconds>> pause_;
    int dumpCopies_ = 1;
    int misaddressedReplies_ = 0;
    double corruptReplyRate_ = 0;
    double loseReplyRate_ = 0;
    double corruptBlockRate_ = 0;
};

} // namespace sim
