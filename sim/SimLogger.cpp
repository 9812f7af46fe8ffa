/*
 * Plays one logger over a memory image: it answers decoded frames, records samples and trips into
 * the image, and gives the blocks of a memory read. Answer takes the lock, brings the recording up
 * to the clock, notes the frame and only then builds the reply, so a reply shows the present
 * state. mutex_ is not recursive, so the private helpers expect it held and must not lock it
 * again. endOfData_ goes with memory_: samples, trips and a new run move it, while writes by
 * address leave it alone.
 */
#include "SimLogger.h"

#include "CountingLoggers.h"
#include "MemoryLayout.h"
#include "PatternMath.h"
#include "Recording.h"
#include "TemperaturePattern.h"
#include "comm/CommandTable.h"
#include "comm/clsCRC.h"
#include "core/Conversions.h"
#include "platform/Clock.h"

#include <algorithm>

namespace sim {
namespace {

namespace Code = comm::CommandCode;
namespace Reply = comm::ReplyCode;

constexpr std::size_t kMaxMemory = 0xFFFF;
constexpr std::size_t kInfoBytes = 128;
constexpr std::size_t kCountBytes = 3;
constexpr std::size_t kNameAddress = 16;
// The memory header that the status reply follows: interval and flags (the mode's option byte).
constexpr std::size_t kIntervalAddress = 9;
constexpr std::size_t kIntervalBytes = 3;
constexpr std::size_t kFlagsAddress = 13;
constexpr std::size_t kStatusIntervalOffset = 9;
constexpr std::size_t kStatusFlagsOffset = 13;
constexpr uint8_t kInfoSupported = 0;
constexpr qint64 kCalibrationSamples = 20;

// High byte first: 12 34 gives 0x1234. The casts to uint8_t keep a byte from 0x80 up from turning
// negative where char is signed. The caller must bring at least two bytes.
std::size_t Address16(std::string_view bytes) {
    return static_cast<std::size_t>(static_cast<uint8_t>(bytes[0]) << 8 | static_cast<uint8_t>(bytes[1]));
}

// Type 3.0 keeps its interval in two bytes, the high one plus one.
std::string StatusInterval(float TypeCode, uint32_t Seconds) {
    // 300 seconds are 0x012C and are stored as 02 2C 00: the high byte 01 goes up by one and the
    // third byte stays zero.
    if (TypeCode == 3.0f)
        return {static_cast<char>(((Seconds >> 8) + 1) & 0xFF), static_cast<char>(Seconds & 0xFF), '\0'};
    return StoredCount(Seconds);
}

// The live readings move in a triangle of five steps, so two answers in a row always differ.
constexpr uint32_t kSwingPeriod = 8;
constexpr int kSwingTop = 4;
// Answers 0 to 8 give 0, 1, 2, 3, 4, 3, 2, 1, 0. The counter may wrap, because the period of 8
// divides its range evenly.
int LiveSwing(uint32_t Answer) {
    const int phase = static_cast<int>(Answer % kSwingPeriod);
    return phase <= kSwingTop ? phase : static_cast<int>(kSwingPeriod) - phase;
}

constexpr int kLivePulses = 5;
constexpr int kLivePulseSwing = 3;

// A room's temperature in the two-byte form: whole degrees, then 1/256 degree.
std::string RoomTemperature(int Swing) {
    constexpr double kRoom = 21.5;
    constexpr double kStep = 0.25;
    constexpr double kFraction = 256;
    // Swing 1 is 21.75 degrees, times 256 is 5568: 21 whole degrees and 192/256. Each product is a
    // whole number, so the cast cuts nothing off.
    return Big16(static_cast<int>((kRoom + kStep * Swing) * kFraction));
}

// The live data bytes of the types without a reading of their own, around a
// plausible value of each: level, temperatures, humidity, axes, voltage, raw
// sensor word, revolutions.
std::string MovingLivePayload(float TypeCode, int Swing) {
    const auto byte = [](int value) { return std::string(1, static_cast<char>(value)); };
    if (TypeCode == 3.0f)
        return byte(101 + 5 * Swing);
    if (TypeCode == 4.3f)
        return Big16(static_cast<int>((250 + 2.5 * Swing) * 32)); // in 1/32 degree
    if (TypeCode == 5.0f)
        return byte(56 + Swing);
    if (TypeCode == 5.1f)
        return byte(155 - 2 * Swing) + byte(150 + Swing);
    if (TypeCode == 5.2f || TypeCode == 5.3f)
        return Big16(1500 + 10 * Swing) + Big16(6112 + 20 * Swing);
    if (TypeCode == 6.1f)
        return Big16(512 + 4 * Swing) + Big16(1024) + Big16(512 - 4 * Swing);
    if (TypeCode == 6.2f)
        return Big16(100 + 7 * Swing) + Big16(215 + Swing);
    if (TypeCode == 8.0f)
        return byte(128 + 4 * Swing);
    if (TypeCode == 8.1f || TypeCode == 8.2f || TypeCode == 8.3f)
        return Big16(1000 + 25 * Swing);
    if (TypeCode == 9.1f)
        return Big16(1200 + Swing) + Big32(static_cast<uint32_t>(7200 + 60 * Swing));
    return RoomTemperature(Swing);
}

} // namespace

SimLogger::SimLogger(SimLoggerSetup Setup)
    : id_(Setup.LoggerID), idBytes_(HexToStr(Setup.LoggerID).value_or(std::string(3, '\0'))),
      type_(Setup.TypeCode), memoryKb_(Setup.MemorySizeKb), marker_(Setup.EndMarkerByte),
      off_(Setup.SwitchedOff), interval_(Setup.IntervalSeconds), flags_(Setup.StatusFlags),
      battery_(Setup.Battery), current_(Setup.Current), pulses_(Setup.Pulses), memory_(std::move(Setup.Image)),
      blocksAfterMarker_(Setup.BlocksAfterMarker), info_(kInfoBytes, '\xFF') {
    // Replies start with these bytes and AnswerLocked compares them, so their number is fixed
    // here; an ID that does not decode has become zero bytes.
    idBytes_.resize(comm::kIdBytes, '\0');
    // The image is cut, or filled up with FF, to the stated size but at most 0x10000 bytes: 64 KB
    // just fits, and 128 KB gives the same.
    memory_.resize(std::min<std::size_t>(std::size_t{memoryKb_} * 1024, kMaxMemory + 1), '\xFF');
    // A memory without a header takes the setup's interval and flags.
    if (memory_.size() > kFlagsAddress) {
        if (memory_.substr(kIntervalAddress, kIntervalBytes) == std::string(kIntervalBytes, '\xFF'))
            memory_.replace(kIntervalAddress, kIntervalBytes, StatusInterval(type_, interval_));
        if (static_cast<uint8_t>(memory_[kFlagsAddress]) == 0xFF)
            memory_[kFlagsAddress] = static_cast<char>(flags_);
    }
    endOfData_ = FindEndOfData(type_, memory_, marker_);
}

void SimLogger::SetHumidity(double Percent) {
    std::lock_guard lock(mutex_);
    CatchUp(); // what was due so far was recorded at the humidity before
    inputs_.Humidity = Percent;
}

void SimLogger::SetRestCounts(RestCounts Rest) {
    std::lock_guard lock(mutex_);
    CatchUp();
    inputs_.Rest = Rest;
}

void SimLogger::SetRawReading(uint16_t Raw) {
    std::lock_guard lock(mutex_);
    // No catching up here: the raw reading goes into live replies only, not into the recording's
    // inputs.
    rawReading_ = Raw;
}

void SimLogger::SetLivePayload(std::string Data) {
    std::lock_guard lock(mutex_);
    livePayload_ = std::move(Data);
}

void SimLogger::CatchUp() {
    if (const std::optional<std::size_t> end =
            recording_.CatchUp(platform::CurrentClock().Now(), type_, memory_, marker_, inputs_))
        endOfData_ = *end;
}

comm::IdentityRecord SimLogger::Identity() const {
    std::lock_guard lock(mutex_);
    return IdentityLocked();
}

comm::IdentityRecord SimLogger::IdentityLocked() const {
    return {id_, memoryKb_, comm::TypeByteFromCode(type_), marker_, static_cast<uint8_t>(off_ ? 1 : 0)};
}

std::string SimLogger::Reply(uint8_t Code, const std::string& Data) const {
    std::string reply = idBytes_ + static_cast<char>(Code) + Data;
    return reply + clsCRC().GetCRC(reply);
}

void SimLogger::Record(const SimFrame& Frame) {
    std::lock_guard lock(mutex_);
    RecordLocked(Frame);
}

// The search pair, BD and 55 55 come without a code, so one is filled in here. An addressed frame
// of an unknown command keeps its code and an empty name.
void SimLogger::RecordLocked(const SimFrame& Frame) {
    std::string name;
    uint8_t code = Frame.Code;
    switch (Frame.FrameKind) {
    case SimFrame::Kind::Search1:
    case SimFrame::Kind::Search2:
        name = "CmdSearch";
        code = Code::Search;
        break;
    case SimFrame::Kind::Cmd5555:
        name = "Cmd5555";
        code = Code::Prefix5555;
        break;
    case SimFrame::Kind::BD:
        name = "CmdBD";
        code = Code::BD;
        break;
    case SimFrame::Kind::Addressed:
        if (const comm::CommandInfo* info = comm::FindCommandByCode(Frame.Code))
            name = std::string(info->Name);
        break;
    }
    received_.push_back({name, code, Frame.Params, Frame.Raw});
}

// Only writes made through here are listed in writes_; one that starts past the memory is dropped
// and not listed.
void SimLogger::Write(std::size_t Address, const std::string& Bytes) {
    if (Address >= memory_.size())
        return;
    // Cut at the memory's end, so that memory_ keeps its size: of 4 bytes sent to 0x7FFE in a 32
    // KB memory, 2 are kept.
    const std::string kept = Bytes.substr(0, memory_.size() - Address);
    memory_.replace(Address, kept.size(), kept);
    writes_.push_back({Address, kept});
}

std::optional<std::string> SimLogger::Answer(const SimFrame& Frame) {
    std::lock_guard lock(mutex_);
    CatchUp();
    RecordLocked(Frame);
    return AnswerLocked(Frame);
}

// Expects a frame from DecodeFrame, which has checked the length of ReadBlock, WriteData,
// WriteInfo and ReadInfo; their parameters are indexed here without a check. Reply in front of ::
// names the namespace, since that lookup passes over functions.
std::optional<std::string> SimLogger::AnswerLocked(const SimFrame& Frame) {
    // Goes before the ID check because a 55 55 frame has no ID bytes.
    if (Frame.FrameKind == SimFrame::Kind::Cmd5555)
        return Reply(Reply::Cmd5555);
    if (Frame.FrameKind != SimFrame::Kind::Addressed || Frame.IdBytes != idBytes_)
        return std::nullopt;
    const std::string& p = Frame.Params;
    switch (Frame.Code) {
    case Code::Connect:
        return IdentityLocked().Encode();
    case Code::ReadStatus:
        return Status();
    case Code::ReadValue:
        return LiveValue();
    case Code::ReadBlock: {
        const std::size_t address = Address16(p);
        // An address past the memory must not reach substr, which would throw. What the memory
        // lacks of the block is filled with FF.
        std::string data = address < memory_.size() ? memory_.substr(address, comm::kReadBlockDataBytes) : "";
        data.resize(comm::kReadBlockDataBytes, '\xFF');
        return Reply(Reply::ReadBlock, data);
    }
    case Code::Start:
        return Start(p);
    case Code::SetName:
        Write(kNameAddress, p);
        return Reply(Reply::SetName);
    case Code::SetMode:
        // Only the first parameter byte counts. It changes the flags that the status reads back,
        // but is not listed in writes_; an empty parameter is confirmed without a change.
        if (!p.empty() && memory_.size() > kFlagsAddress)
            memory_[kFlagsAddress] = p[0];
        return Reply(Reply::SetMode);
    case Code::Calibrate:
        return Calibrate(p);
    case Code::WriteData:
        Write(Address16(std::string_view(p).substr(comm::kWriteDataBytes)),
              p.substr(0, comm::kWriteDataBytes));
        return Reply(Reply::WriteData);
    case Code::BF:
        // One data byte and two address bytes are the least. The address comes last: 41 42 00 20
        // writes 41 42 at 0x0020.
        if (p.size() < 3)
            return std::nullopt;
        Write(Address16(std::string_view(p).substr(p.size() - 2)), p.substr(0, p.size() - 2));
        return Reply(Reply::BF);
    case Code::B3:
        return Reply(Reply::B3);
    case Code::B6:
        return Reply(Reply::B6, std::string(1, static_cast<char>(battery_)));
    case Code::WriteInfo: {
        const std::size_t offset = static_cast<uint8_t>(p[comm::kInfoChunkBytes]);
        if (offset + comm::kInfoChunkBytes > kInfoBytes)
            return std::nullopt;
        info_.replace(offset, comm::kInfoChunkBytes, p.substr(0, comm::kInfoChunkBytes));
        return Reply(Reply::WriteInfo, std::string(1, static_cast<char>(kInfoSupported)));
    }
    case Code::ReadInfo: {
        const std::size_t offset = static_cast<uint8_t>(p[0]);
        if (offset + comm::kInfoChunkBytes > kInfoBytes)
            return std::nullopt;
        // A char plus a string, so the zero goes in front of the chunk as a byte.
        return Reply(Reply::ReadInfo,
                     static_cast<char>(kInfoSupported) + info_.substr(offset, comm::kInfoChunkBytes));
    }
    default: // commands it does not play, and the abort: no answer
        return std::nullopt;
    }
}

std::string SimLogger::Status() const {
    std::string data(16, '\0');
    if (off_)
        data.replace(6, 3, "\xFF\xFF\xFF");
    // Interval and flags have the same offsets here as in the memory header. They come from
    // memory_, not from interval_ and flags_, so a write to the header shows in the next status.
    if (memory_.size() > kFlagsAddress) {
        data.replace(kStatusIntervalOffset, kIntervalBytes, memory_.substr(kIntervalAddress, kIntervalBytes));
        data[kStatusFlagsOffset] = memory_[kFlagsAddress];
    }
    if (type_ == 5.3f)
        data.replace(0, 4, Big32(static_cast<uint32_t>(current_)));
    // An end at 0x10000, just past a full 64 KB memory, would show as 0 in two bytes, so it is
    // held at 0xFFFF.
    const std::size_t pointer = std::min(endOfData_, kMaxMemory);
    data[14] = static_cast<char>(pointer >> 8);
    data[15] = static_cast<char>(pointer & 0xFF);
    return Reply(Reply::ReadStatus, data);
}

std::string SimLogger::LiveValue() {
    const int swing = LiveSwing(liveAnswers_++);
    if (livePayload_)
        return Reply(Reply::ReadValue, *livePayload_);
    const bool sensorInput = type_ == 8.1f || type_ == 8.2f || type_ == 8.3f;
    if (sensorInput && rawReading_)
        return Reply(Reply::ReadValue, Big16(*rawReading_));
    if (type_ == 9.0f)
        return Reply(Reply::ReadValue, Big32(pulses_));
    if (type_ == 9.3f || type_ == 3.1f) {
        const bool counted = memory_.size() >= kCounter93Address + kCounter93Bytes;
        return Reply(Reply::ReadValue, Big16(kLivePulses + kLivePulseSwing * swing) +
                                           (counted ? memory_.substr(kCounter93Address, kCounter93Bytes)
                                                    : std::string(kCounter93Bytes, '\0')));
    }
    return Reply(Reply::ReadValue, MovingLivePayload(type_, swing));
}

std::optional<std::string> SimLogger::Start(const std::string& Params) {
    if (Params.size() < kStartHeaderBytes)
        return std::nullopt;
    startBlock_ = Params;
    const std::string_view block(Params);
    if (IsSwitchOff(block)) {
        // The time and six FF bytes; the block's last byte, F0, is the thirteenth and stays out of
        // memory. The recorded data and their end are left as they were.
        Write(0, Params.substr(0, kStartHeaderBytes));
        off_ = true;
        recording_.Stop();
        return Reply(Reply::Start);
    }
    Write(0, Params.substr(0, kStartHeaderBytes));
    BeginRun(block);
    if (type_ == 9.0f)
        pulses_ = 0;
    return Reply(Reply::Start);
}

void SimLogger::BeginRun(std::string_view StartBlock) {
    interval_ = StoredCountValue(StartBlock.substr(kStartTimeBytes + kCountBytes, kCountBytes));
    off_ = false;
    // Limited to the memory's size, so that a memory too small for data leaves the fill and the
    // marker loop with nothing to do. The bytes before it stay.
    const std::size_t first = std::min(DataStart(type_) - 1, memory_.size());
    std::fill(memory_.begin() + static_cast<std::ptrdiff_t>(first), memory_.end(), '\xFF');
    // An empty recording: two marker bytes where the data begin, and the end of data on the first
    // of them.
    for (std::size_t i = first; i < std::min(first + 2, memory_.size()); ++i)
        memory_[i] = static_cast<char>(marker_);
    endOfData_ = first;
    recording_.Start(StartBlock);
}

// Type 6.1 answers once it has taken its calibration samples: a run at the
// delay and interval of its header, the first samples already taken, with
// its start time in the header as a start writes it. Type 9.3 takes the
// counter reading it is sent.
std::optional<std::string> SimLogger::Calibrate(const std::string& Params) {
    if (type_ == 6.1f && memory_.size() >= kStartHeaderBytes) {
        const std::string header = memory_.substr(kStartTimeBytes, kStartHeaderBytes - kStartTimeBytes);
        const uint32_t delay = StoredCountValue(std::string_view(header).substr(0, kCountBytes));
        const uint32_t interval = StoredCountValue(std::string_view(header).substr(kCountBytes, kCountBytes));
        // Delay 60 and interval 10 put the start 60 + 19 * 10 = 250 seconds back, so that the
        // twentieth sample falls due now. The values are widened before the minus sign, which
        // would wrap an unsigned number round to a huge one.
        const QDateTime start = platform::CurrentClock().Now().addSecs(
            -static_cast<qint64>(delay) - static_cast<qint64>(interval) * (kCalibrationSamples - 1));
        const std::string time = BcdDateTime(start);
        memory_.replace(0, kStartTimeBytes, time);
        BeginRun(time + header);
        CatchUp();
    }
    if (type_ == 9.3f)
        SetCounter93(memory_, Params);
    return Reply(Reply::Calibrate);
}

void SimLogger::Drive(uint32_t Pulses) {
    std::lock_guard lock(mutex_);
    // The count goes on for a switched-off logger and for other types too; only the trip is left
    // out.
    const uint32_t from = pulses_;
    pulses_ += Pulses;
    if (type_ == 9.0f && !off_)
        if (const std::optional<std::size_t> end =
                AppendTrip(memory_, endOfData_, marker_, platform::CurrentClock().Now(), from, pulses_))
            endOfData_ = *end;
}

std::vector<std::string> SimLogger::Dump() {
    std::lock_guard lock(mutex_);
    CatchUp();
    return DumpBlocks(type_, idBytes_, memory_, endOfData_, blocksAfterMarker_);
}

// Gives a copy without catching up, so samples due since the last look are not in it yet.
// EndOfData locks anew, and the end may have moved in between.
std::string SimLogger::Memory() const {
    std::lock_guard lock(mutex_);
    return memory_;
}

std::size_t SimLogger::EndOfData() const {
    std::lock_guard lock(mutex_);
    return endOfData_;
}

bool SimLogger::SwitchedOff() const {
    std::lock_guard lock(mutex_);
    return off_;
}

uint32_t SimLogger::IntervalSeconds() const {
    std::lock_guard lock(mutex_);
    return interval_;
}

std::string SimLogger::StartBlock() const {
    std::lock_guard lock(mutex_);
    return startBlock_;
}

std::string SimLogger::AdditionalInfo() const {
    std::lock_guard lock(mutex_);
    return info_;
}

std::vector<ReceivedCommand> SimLogger::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

// Holds what commands wrote by address, such as the start header, name and data. The mode byte,
// samples, trips and calibration change memory without an entry.
std::vector<MemoryWrite> SimLogger::Writes() const {
    std::lock_guard lock(mutex_);
    return writes_;
}

} // namespace sim
