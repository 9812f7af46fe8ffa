#include "SimFrame.h"

#include "comm/CommandTable.h"
#include "comm/WireFrame.h"
#include "comm/clsCRC.h"

#include <array>

namespace sim {
namespace {

using comm::CommandCode::Prefix5555;
constexpr std::size_t kHead = comm::kIdBytes + 1;
constexpr std::size_t kCrc = comm::kCrcBytes;

bool CrcGood(std::string_view frame) {
    return clsCRC().CheckCRC(frame);
}

// The whole length of an addressed frame by its code; 0 when its parameters vary.
std::size_t FixedLength(uint8_t code) {
    using namespace comm::CommandCode;
    switch (code) {
    case ReadBlock:
        return kHead + 2 + kCrc;
    case SetName:
        return kHead + comm::kNameLength + kCrc;
    case WriteData:
        return kHead + comm::kWriteDataBytes + 2 + kCrc;
    case WriteInfo:
        return kHead + comm::kInfoChunkBytes + 1 + kCrc;
    case ReadInfo:
        return kHead + 1 + kCrc;
    case Start:
    case SetMode:
    case B3:
    case Calibrate:
    case BF:
        return 0;
    default:
        return comm::FindCommandByCode(code) ? kHead + kCrc : 0;
    }
}

// 55 55, or as much of it as has arrived.
bool IsCmd5555Head(std::string_view head) {
    return !head.empty() && static_cast<uint8_t>(head[0]) == Prefix5555 &&
           (head.size() == 1 || static_cast<uint8_t>(head[1]) == Prefix5555);
}

bool IsStartHead(std::string_view head) {
    return head.size() >= kHead && !IsCmd5555Head(head) &&
           static_cast<uint8_t>(head[comm::kIdBytes]) == comm::CommandCode::Start;
}

std::size_t MinimumLength(const std::string_view head) {
    if (IsCmd5555Head(head))
        return 2 + kCrc;
    return IsStartHead(head) ? kHead + kStartHeaderBytes + kCrc : kHead + kCrc;
}

// The frame check starts at zero, so a prefix of a start frame passes it by
// chance now and then (its bytes follow the present time): a switch-off,
// known by its whole shape, goes first, and is waited for while the bytes so
// far may still become one.
enum class SwitchOff { None, Arriving, Whole };

SwitchOff SwitchOffFrame(std::string_view head, SimFrame& frame) {
    constexpr std::size_t kBlockAt = kHead + kStartTimeBytes;
    constexpr std::size_t kLength = kBlockAt + kSwitchOffBlock.size() + kCrc;
    if (!IsStartHead(head))
        return SwitchOff::None;
    if (head.size() < kLength) {
        const std::string_view block = head.substr(std::min(head.size(), kBlockAt));
        return kSwitchOffBlock.starts_with(block.substr(0, kSwitchOffBlock.size())) ? SwitchOff::Arriving
                                                                                    : SwitchOff::None;
    }
    std::optional<SimFrame> decoded = DecodeFrame(head.substr(0, kLength));
    if (!decoded || !IsSwitchOff(decoded->Params))
        return SwitchOff::None;
    frame = std::move(*decoded);
    return SwitchOff::Whole;
}

// The frames of one fixed shape: the search pair and BD.
const std::array<std::string, 3>& SpecialFrames() {
    static const std::array<std::string, 3> frames{comm::SearchFrame1(), comm::SearchFrame2(),
                                                   comm::BuildBDFrame()};
    return frames;
}

// Whether head is the frame, or as much of it as has arrived.
bool StartsLike(std::string_view head, std::string_view frame) {
    const std::size_t n = std::min(head.size(), frame.size());
    return head.substr(0, n) == frame.substr(0, n);
}

} // namespace

bool IsSwitchOff(std::string_view StartParams) {
    return StartParams.size() == kStartTimeBytes + kSwitchOffBlock.size() &&
           StartParams.substr(kStartTimeBytes) == kSwitchOffBlock;
}

std::optional<SimFrame> DecodeFrame(std::string_view Frame) {
    SimFrame frame;
    frame.Raw = std::string(Frame);
    // BD is three bytes, too short for the frame check; it is known by its whole shape.
    if (Frame == comm::BuildBDFrame()) {
        frame.FrameKind = SimFrame::Kind::BD;
        return frame;
    }
    if (!CrcGood(Frame))
        return std::nullopt;
    const std::string_view body = Frame.substr(0, Frame.size() - kCrc);
    if (Frame == comm::SearchFrame1()) {
        frame.FrameKind = SimFrame::Kind::Search1;
    } else if (Frame == comm::SearchFrame2()) {
        frame.FrameKind = SimFrame::Kind::Search2;
    } else if (body.size() >= 2 && IsCmd5555Head(body)) {
        frame.FrameKind = SimFrame::Kind::Cmd5555;
        frame.Params = std::string(body.substr(2));
    } else if (body.size() >= kHead) {
        frame.IdBytes = std::string(body.substr(0, comm::kIdBytes));
        frame.Code = static_cast<uint8_t>(body[comm::kIdBytes]);
        frame.Params = std::string(body.substr(kHead));
        const std::size_t fixed = FixedLength(frame.Code);
        if (fixed != 0 && fixed != Frame.size())
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    return frame;
}

FrameReader::Match FrameReader::TryAt(std::size_t at, SimFrame& frame, bool quiet) const {
    const std::string_view head = std::string_view(buffer_).substr(at);
    // Frames of fixed shape first: the search pair and BD.
    for (const std::string& special : SpecialFrames()) {
        if (StartsLike(head, special)) {
            if (head.size() < special.size())
                return quiet ? Match::Drop : Match::Wait;
            frame = *DecodeFrame(special);
            return Match::Frame;
        }
    }
    const bool addressed = head.size() >= kHead && !IsCmd5555Head(head);
    const std::size_t fixed = addressed ? FixedLength(static_cast<uint8_t>(head[comm::kIdBytes])) : 0;
    if (fixed != 0) {
        if (head.size() < fixed)
            return quiet ? Match::Drop : Match::Wait;
        if (std::optional<SimFrame> decoded = DecodeFrame(head.substr(0, fixed))) {
            frame = std::move(*decoded);
            return Match::Frame;
        }
        return Match::Drop;
    }
    const SwitchOff off = SwitchOffFrame(head, frame);
    if (off == SwitchOff::Whole)
        return Match::Frame;
    if (off == SwitchOff::Arriving && !quiet)
        return Match::Wait;
    // Parameters of varying length: the shortest prefix with a good CRC.
    const std::size_t limit = std::min(head.size(), kMaxFrameLength);
    for (std::size_t length = MinimumLength(head); length <= limit; ++length)
        if (std::optional<SimFrame> decoded = DecodeFrame(head.substr(0, length))) {
            frame = std::move(*decoded);
            return Match::Frame;
        }
    return (quiet || head.size() >= kMaxFrameLength) ? Match::Drop : Match::Wait;
}

bool FrameReader::ForLine(const SimFrame& frame) const {
    if (frame.FrameKind != SimFrame::Kind::Addressed)
        return true; // the search pair, BD and 55 55 go to every logger
    return comm::FindCommandByCode(frame.Code) && (!isLineId_ || isLineId_(frame.IdBytes));
}

bool FrameReader::MayBeForLine(std::size_t at) const {
    const std::string_view head = std::string_view(buffer_).substr(at);
    for (const std::string& special : SpecialFrames())
        if (StartsLike(head, special))
            return true;
    if (IsCmd5555Head(head))
        return true;
    if (head.size() >= comm::kIdBytes && isLineId_ && !isLineId_(head.substr(0, comm::kIdBytes)))
        return false;
    return head.size() < kHead || comm::FindCommandByCode(static_cast<uint8_t>(head[comm::kIdBytes]));
}

FrameReader::Match FrameReader::TryHead(SimFrame& frame, std::size_t& skip, bool quiet) const {
    skip = 1;
    const Match first = TryAt(0, frame, quiet);
    if (first == Match::Drop || (first == Match::Frame ? ForLine(frame) : MayBeForLine(0)))
        return first;
    // Not meant for this line: a frame for it starting further on wins.
    const std::size_t span =
        first == Match::Frame ? frame.Raw.size() : std::min(buffer_.size(), kMaxFrameLength);
    for (std::size_t at = 1; at < span; ++at) {
        if (!MayBeForLine(at))
            continue;
        SimFrame later;
        const Match match = TryAt(at, later, quiet);
        if (match == Match::Frame && ForLine(later)) {
            skip = at;
            return Match::Drop;
        }
        if (match == Match::Wait)
            return Match::Wait;
    }
    return first;
}

std::vector<SimFrame> FrameReader::Drain(bool quiet) {
    std::vector<SimFrame> frames;
    while (!buffer_.empty()) {
        SimFrame frame;
        std::size_t skip = 0;
        const Match match = TryHead(frame, skip, quiet);
        if (match == Match::Wait)
            break;
        if (match == Match::Drop) {
            buffer_.erase(0, skip);
            continue;
        }
        buffer_.erase(0, frame.Raw.size());
        frames.push_back(std::move(frame));
    }
    return frames;
}

std::vector<SimFrame> FrameReader::Feed(std::string_view Bytes) {
    buffer_.append(Bytes);
    return Drain(false);
}

std::vector<SimFrame> FrameReader::Quiet() {
    return Drain(true);
}

} // namespace sim
