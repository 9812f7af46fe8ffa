/*
 * Plays a read device that holds data sets in slots and answers text requests to list them, send
 * their blocks or delete one. Bytes gather in pending_ until a line is whole, and Answer then
 * looks for a request in it. Feed gives the replies at once, while Hear also works out when each
 * would start, from the pace and the line rate. The setters make later answers deviate: other list
 * lines, broken blocks, deletes without effect. The public methods share one mutex, which the
 * private ones expect held.
 */
#include "SimReadDevice.h"

#include "comm/ReadDeviceProtocol.h"
#include "comm/clsCRC.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace sim {
namespace {

namespace rd = comm::readdevice;

constexpr std::size_t kMaxPending = 4096; // what the device keeps of a line that never ends
constexpr std::string_view kData = "GETDATEN ";
constexpr std::string_view kDelete = "DELETEDATEN ";
// Seven fields like those of ListLine, so a free slot reads as a line of the same shape.
const std::string kEmptyLine = "0,000000,0,0,0,0,0";
constexpr int kHex = 16;

std::string Hex(uint32_t value) {
    return QString::number(value, kHex).toUpper().toStdString();
}

// The numbers after a request's keyword, in hex, separated by commas; nothing
// when one is not a number.
std::vector<uint32_t> Numbers(std::string_view text) {
    // Hex throughout: "10" is 16. One bad part, or no text at all, empties the whole list; Answer
    // then finds the wrong count and gives no reply.
    std::vector<uint32_t> numbers;
    for (const QString& part : QString::fromLatin1(text).split(u',')) {
        bool ok = false;
        numbers.push_back(part.trimmed().toUInt(&ok, kHex));
        if (!ok)
            return {};
    }
    return numbers;
}

std::string ListLine(std::size_t slot, const SimDataSet& set, uint32_t length) {
    // Rounded because a float product may lie just under the whole number: 4.1 must give 41, not
    // 40. The line counts the slot from 1 at its front and from 0, in hex, at its end.
    const int tenfold = static_cast<int>(std::lround(set.TypeCode * 10.0f));
    return std::to_string(slot + 1) + ',' + set.ID + ',' + Hex(length) + ',' +
           std::to_string(tenfold) + ',' + Hex(set.EndMarkerByte) + ",0," + Hex(static_cast<uint32_t>(slot));
}

} // namespace

SimReadDevice::SimReadDevice(std::vector<SimDataSet> DataSets, uint32_t LineRateBps)
    : slots_(std::move(DataSets)), rate_(LineRateBps) {
    // Drops sets beyond kSlots and adds empty ones up to it, so held_ gets one entry for each
    // slot, true where the set has an ID.
    slots_.resize(kSlots);
    for (const SimDataSet& set : slots_)
        held_.push_back(!set.ID.empty());
}

std::vector<std::string> SimReadDevice::Lines(std::string_view bytes) {
    pending_ += bytes;
    std::vector<std::string> lines;
    for (std::size_t end = pending_.find(rd::kLineEnd); end != std::string::npos;
         end = pending_.find(rd::kLineEnd)) {
        lines.push_back(pending_.substr(0, end));
        pending_.erase(0, end + rd::kLineEnd.size());
    }
    // The newest bytes are kept, since a request may still come at the end of a long run of other
    // frames.
    if (pending_.size() > kMaxPending)
        pending_.erase(0, pending_.size() - kMaxPending);
    return lines;
}

std::string SimReadDevice::Feed(std::string_view Bytes) {
    std::lock_guard lock(mutex_);
    std::string replies;
    for (const std::string& line : Lines(Bytes))
        replies += Answer(line);
    return replies;
}

std::vector<TimedAnswer> SimReadDevice::Hear(std::string_view Bytes, std::chrono::microseconds Now) {
    std::lock_guard lock(mutex_);
    std::vector<TimedAnswer> answers;
    for (const std::string& line : Lines(Bytes)) {
        // Skipped before copies are counted, so an unheard request neither delays the next one nor
        // breaks a row of equal ones.
        if (!pace_.AnswerEveryCopy && Now < busyUntil_)
            continue; // busy with an answer: the request goes unheard
        // The third equal request in a row has a count of 2 and waits ReplyDelay plus twice
        // LaterPerCopy. A line that gets no answer counts too.
        copiesInARow_ = line == lastRequest_ ? copiesInARow_ + 1 : 0;
        lastRequest_ = line;
        std::string answer = Answer(line);
        if (answer.empty())
            continue;
        const std::chrono::microseconds delay = pace_.ReplyDelay + copiesInARow_ * pace_.LaterPerCopy;
        // Not before the last answer has left the line. This matters when every copy is answered:
        // the answers then queue up one after the other.
        const std::chrono::microseconds at = std::max(Now + delay, busyUntil_);
        busyUntil_ = at + rate_.TimeFor(answer.size());
        answers.push_back({at, std::move(answer)});
    }
    return answers;
}

void SimReadDevice::SetPace(SimReadDevicePace Pace) {
    std::lock_guard lock(mutex_);
    pace_ = Pace;
}

// A request is found anywhere in its line: the frames of the loggers on the
// same line come before it.
std::string SimReadDevice::Answer(const std::string& line) {
    if (const std::size_t at = line.find(rd::kListRequest); at != std::string::npos) {
        requests_.push_back(line.substr(at));
        return List();
    }
    if (const std::size_t at = line.find(kData); at != std::string::npos) {
        requests_.push_back(line.substr(at));
        const std::vector<uint32_t> n = Numbers(std::string_view(line).substr(at + kData.size()));
        return n.size() == 3 ? Blocks(n[0], static_cast<int32_t>(n[1]), static_cast<int32_t>(n[2]))
                             : std::string();
    }
    if (const std::size_t at = line.find(kDelete); at != std::string::npos) {
        requests_.push_back(line.substr(at));
        const std::vector<uint32_t> n = Numbers(std::string_view(line).substr(at + kDelete.size()));
        return n.size() == 1 ? Delete(n[0]) : std::string();
    }
    return {};
}

std::string SimReadDevice::List() const {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < kSlots; ++i)
        lines.push_back(held_[i] ? ListLine(i, slots_[i], ListedLength(i)) : kEmptyLine);
    for (const auto& [slot, text] : listLineTexts_)
        lines.at(slot) = text;
    // Comes after the replaced texts: at() needs the slot's line to be there, and a shorter list
    // may cut it off only then.
    lines.resize(listLines_, kEmptyLine);
    std::string reply = rd::Line(rd::kListStart);
    for (const std::string& line : lines)
        reply += rd::Line(line);
    return reply + rd::Line(rd::kListEnd);
}

// The blocks the slot has of those asked for; a slot holds one block more than
// its data fill when they fill a whole number of blocks, padded with FF bytes.
std::string SimReadDevice::Blocks(std::size_t slot, int32_t first, int32_t count) const {
    std::string reply = rd::Line(rd::kDataStart);
    if (slot < kSlots && held_[slot]) {
        const std::string& data = slots_[slot].Data;
        // With everyBlockAsked_ the bound is the end of the request itself, so blocks past the
        // data go out as well, filled with FF.
        const int32_t total =
            everyBlockAsked_ ? first + count : rd::BlockCount(static_cast<int32_t>(data.size()));
        for (int32_t block = first; block < first + count && block < total; ++block) {
            std::string bytes{static_cast<char>(slot), static_cast<char>(block >> 8),
                              static_cast<char>(block & 0xFF)};
            const std::size_t from = static_cast<std::size_t>(block) * rd::kBlockData;
            std::string payload = from < data.size() ? data.substr(from, rd::kBlockData) : std::string();
            payload.resize(rd::kBlockData, '\xFF');
            bytes += payload;
            bytes += clsCRC().GetCRC(bytes);
            // Changed after the CRC is made: one bit of its last byte is wrong, while the block
            // keeps its length and data.
            if (corruptBlocks_.contains({slot, block}))
                bytes.back() = static_cast<char>(bytes.back() ^ 0x01);
            reply += bytes;
        }
    }
    return reply + std::string(rd::kLineEnd) + rd::Line(rd::kDataEnd);
}

std::string SimReadDevice::Delete(std::size_t slot) {
    // No confirmation, and the slot stays held. Otherwise only the held_ flag goes; the data stay
    // in slots_ but are no longer listed or sent.
    if (ignoredDeletes_.contains(slot))
        return {};
    if (slot < kSlots)
        held_[slot] = false;
    return rd::DeleteConfirmation(slot);
}

void SimReadDevice::SetListLineCount(std::size_t Count) {
    std::lock_guard lock(mutex_);
    listLines_ = Count;
}

// A length set by hand changes only the list; Blocks goes by the size of the data themselves.
uint32_t SimReadDevice::ListedLength(std::size_t slot) const {
    const auto listed = listedLengths_.find(slot);
    return listed != listedLengths_.end() ? listed->second : static_cast<uint32_t>(slots_[slot].Data.size());
}

void SimReadDevice::SetListedLength(std::size_t Slot, uint32_t Length) {
    std::lock_guard lock(mutex_);
    listedLengths_[Slot] = Length;
}

void SimReadDevice::SetListLine(std::size_t Slot, std::string Text) {
    std::lock_guard lock(mutex_);
    listLineTexts_[Slot] = std::move(Text);
}

void SimReadDevice::AnswerEveryBlockAsked() {
    std::lock_guard lock(mutex_);
    everyBlockAsked_ = true;
}

void SimReadDevice::CorruptBlock(std::size_t Slot, int32_t Block) {
    std::lock_guard lock(mutex_);
    corruptBlocks_.insert({Slot, Block});
}

void SimReadDevice::IgnoreDeleteOf(std::size_t Slot) {
    std::lock_guard lock(mutex_);
    ignoredDeletes_.insert(Slot);
}

std::vector<std::string> SimReadDevice::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

bool SimReadDevice::Holds(std::size_t Slot) const {
    std::lock_guard lock(mutex_);
    return Slot < kSlots && held_[Slot];
}

} // namespace sim
