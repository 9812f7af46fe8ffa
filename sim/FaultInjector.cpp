/*
 * Holds the faults that were asked for and applies them as replies and dumps pass through. The
 * setters arm a fault; OnReply, OnDump and the Take functions use it up, and the random rates stay
 * until changed. Each public method holds the one mutex throughout. Chance and DamageCrc rely on
 * that lock and must not take it themselves, since the mutex is not recursive. Random draws are
 * made in call order, so a repeatable run needs the same order of calls.
 */
#include "FaultInjector.h"

#include "comm/clsCRC.h"

#include <algorithm>
#include <functional>

namespace sim {

void FaultInjector::Reseed(uint32_t Seed) {
    std::lock_guard lock(mutex_);
    // Only the generator restarts; armed faults and rates stay as they are.
    random_.seed(Seed);
}

void FaultInjector::CorruptNextReplies(int Count) {
    std::lock_guard lock(mutex_);
    // Replaces what is left of an earlier count instead of adding to it.
    corruptReplies_ = Count;
}

void FaultInjector::LoseNextReplies(int Count) {
    std::lock_guard lock(mutex_);
    loseReplies_ = Count;
}

void FaultInjector::DelayNextReplies(int Count, std::chrono::milliseconds By) {
    std::lock_guard lock(mutex_);
    lateReplies_ = Count;
    lateBy_ = By;
}

void FaultInjector::RepeatDumpBlock(std::size_t Index, int Dumps) {
    std::lock_guard lock(mutex_);
    // Entries pile up, and each runs down its own count of dumps.
    blockFaults_.push_back({Index, false, Dumps});
}

void FaultInjector::DropDumpBlock(std::size_t Index, int Dumps) {
    std::lock_guard lock(mutex_);
    blockFaults_.push_back({Index, true, Dumps});
}

void FaultInjector::CorruptDumpBlock(std::size_t Index) {
    std::lock_guard lock(mutex_);
    // Being a set, it damages a block asked for twice only once; a second XOR could undo the
    // first.
    corruptBlocks_.insert(Index);
}

void FaultInjector::DropLinkAfter(std::size_t Bytes) {
    std::lock_guard lock(mutex_);
    dropAfter_ = Bytes;
}

void FaultInjector::StallDumpAfter(std::size_t Bytes) {
    std::lock_guard lock(mutex_);
    stallAfter_ = Bytes;
}

void FaultInjector::PauseDumpBefore(std::size_t Index, std::chrono::milliseconds Pause) {
    std::lock_guard lock(mutex_);
    // On an optional, emplace replaces a pause that is still waiting.
    pause_.emplace(Index, Pause);
}

void FaultInjector::VanishLineDuringDump(std::size_t Bytes) {
    std::lock_guard lock(mutex_);
    vanishAfter_ = Bytes;
}

void FaultInjector::RepeatNextDump(int Copies) {
    std::lock_guard lock(mutex_);
    dumpCopies_ = std::max(Copies, 1);
}

void FaultInjector::MisaddressNextReplies(int Count) {
    std::lock_guard lock(mutex_);
    misaddressedReplies_ = Count;
}

void FaultInjector::SetRates(double CorruptReply, double LoseReply, double CorruptBlock) {
    std::lock_guard lock(mutex_);
    corruptReplyRate_ = CorruptReply;
    loseReplyRate_ = LoseReply;
    corruptBlockRate_ = CorruptBlock;
}

bool FaultInjector::Chance(double rate) {
    // A rate of 0 returns before drawing, so switched-off kinds do not shift the random sequence.
    return rate > 0 && std::uniform_real_distribution<double>(0.0, 1.0)(random_) < rate;
}

// One of the two CRC bytes gets a seeded non-zero XOR, so the check always fails.
void FaultInjector::DamageCrc(std::string& bytes) {
    if (bytes.size() < 2)
        return;
    // Drawing 0 picks the last byte, 1 the one before it.
    const std::size_t which = bytes.size() - 1 - std::uniform_int_distribution<std::size_t>(0, 1)(random_);
    const int flip = std::uniform_int_distribution<int>(1, 255)(random_);
    bytes[which] = static_cast<char>(bytes[which] ^ flip);
}

ReplyFate FaultInjector::OnReply(std::string& Reply) {
    std::lock_guard lock(mutex_);
    ReplyFate fate;
    // A forced loss skips Chance and so draws nothing. On a random loss the count is already 0,
    // and max keeps it from going negative.
    if (loseReplies_ > 0 || Chance(loseReplyRate_)) {
        loseReplies_ = std::max(loseReplies_ - 1, 0);
        fate.Lost = true;
        // A lost reply uses up none of the other counts; they wait for the next reply that goes
        // out.
        return fate;
    }
    // Must come before the CRC damage below, because the new CRC would repair it. The reply needs
    // at least one byte besides its two CRC bytes.
    if (misaddressedReplies_ > 0 && Reply.size() > 2) {
        --misaddressedReplies_;
        Reply[0] = static_cast<char>(Reply[0] ^ 0x01);
        Reply.replace(Reply.size() - 2, 2, clsCRC().GetCRC(Reply.substr(0, Reply.size() - 2)));
    }
    if (corruptReplies_ > 0 || Chance(corruptReplyRate_)) {
        corruptReplies_ = std::max(corruptReplies_ - 1, 0);
        DamageCrc(Reply);
    }
    if (lateReplies_ > 0) {
        --lateReplies_;
        fate.Delay = lateBy_;
    }
    return fate;
}

void FaultInjector::OnDump(std::vector<std::string>& Blocks) {
    std::lock_guard lock(mutex_);
    // Damage is done before blocks are dropped or repeated, so the indices mean the dump as it was
    // built, and a repeated block carries its damage in both copies.
    for (std::size_t i = 0; i < Blocks.size(); ++i)
        if (corruptBlocks_.count(i) || Chance(corruptBlockRate_))
            DamageCrc(Blocks[i]);
    // Cleared as a whole, so an index beyond the end of this dump is forgotten too.
    corruptBlocks_.clear();
    // From the last block back, so the indices of the others hold.
    std::ranges::sort(blockFaults_, std::greater{}, &BlockFault::Index);
    // With blocks 0 to 3, dropping 3 and repeating 1 first removes the last, then gives 0, 1, 1,
    // 2.
    for (BlockFault& fault : blockFaults_) {
        // Counted before the range check, so a dump too short to have the block still uses up one
        // turn.
        --fault.Dumps;
        if (fault.Index >= Blocks.size())
            continue;
        const auto at = Blocks.begin() + static_cast<std::ptrdiff_t>(fault.Index);
        if (fault.Drop)
            Blocks.erase(at);
        else
            Blocks.insert(at, std::string(*at));
    }
    std::erase_if(blockFaults_, [](const BlockFault& fault) { return fault.Dumps <= 0; });
}

std::optional<std::size_t> FaultInjector::TakeLinkDrop() {
    std::lock_guard lock(mutex_);
    // Reads and disarms in one step under the lock, so the fault is handed out once.
    return std::exchange(dropAfter_, std::nullopt);
}

std::optional<std::size_t> FaultInjector::TakeDumpStall() {
    std::lock_guard lock(mutex_);
    return std::exchange(stallAfter_, std::nullopt);
}

std::optional<std::pair<std::size_t, std::chrono::milliseconds>> FaultInjector::TakeDumpPause() {
    std::lock_guard lock(mutex_);
    return std::exchange(pause_, std::nullopt);
}

std::optional<std::size_t> FaultInjector::TakeLineVanish() {
    std::lock_guard lock(mutex_);
    return std::exchange(vanishAfter_, std::nullopt);
}

int FaultInjector::TakeDumpCopies() {
    std::lock_guard lock(mutex_);
    // Falls back to 1, the ordinary single transmission, not to zero.
    return std::exchange(dumpCopies_, 1);
}

} // namespace sim
