#include "SimFrame.h"

#include "comm/CommandTable.h"
#include "comm/WireFrame.h"
#include "comm/clsCRC.h"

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

std::size_t MinimumLength(const std::string_view head) {
    if (head.size() >= 2 && static_cast<uint8_t>(head[0]) == Prefix5555 &&
        static_cast<uint8_t>(head[1]) == Prefix5555)
        return 2 + kCrc;
    return kHead + kCrc;
}

} // namespace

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
    } else if (body.size() >= 2 && static_cast<uint8_t>(body[0]) == Prefix5555 &&
               static_cast<uint8_t>(body[1]) == Prefix5555) {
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

FrameReader::Match FrameReader::TryHead(SimFrame& frame, bool quiet) {
    const std::string_view head(buffer_);
    // Frames of fixed shape first: the search pair and BD.
    for (const std::string& special : {comm::SearchFrame1(), comm::SearchFrame2(), comm::BuildBDFrame()}) {
        const std::size_t n = std::min(head.size(), special.size());
        if (head.substr(0, n) == std::string_view(special).substr(0, n)) {
            if (n < special.size())
                return quiet ? Match::Drop : Match::Wait;
            frame = *DecodeFrame(special);
            return Match::Frame;
        }
    }
    const bool addressed = head.size() >= kHead && !(static_cast<uint8_t>(head[0]) == Prefix5555 &&
                                                     static_cast<uint8_t>(head[1]) == Prefix5555);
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
    // Parameters of varying length: the shortest prefix with a good CRC.
    const std::size_t limit = std::min(head.size(), kMaxFrameLength);
    for (std::size_t length = MinimumLength(head); length <= limit; ++length)
        if (std::optional<SimFrame> decoded = DecodeFrame(head.substr(0, length))) {
            frame = std::move(*decoded);
            return Match::Frame;
        }
    return (quiet || head.size() >= kMaxFrameLength) ? Match::Drop : Match::Wait;
}

std::vector<SimFrame> FrameReader::Drain(bool quiet) {
    std::vector<SimFrame> frames;
    while (!buffer_.empty()) {
        SimFrame frame;
        const Match match = TryHead(frame, quiet);
        if (match == Match::Wait)
            break;
        if (match == Match::Drop) {
            buffer_.erase(0, 1);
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
