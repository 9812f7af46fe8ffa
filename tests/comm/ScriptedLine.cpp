/*
 * Plays the far end of a serial line for tests. Output records each write with its time and
 * control lines, then runs the script, which may queue an answer through Deliver; Input hands over
 * the bytes whose time on the clock has come. The helpers in replies build what such a script
 * sends back.
 */
#include "ScriptedLine.h"

#include "comm/IdentityRecord.h"
#include "comm/clsCRC.h"
#include "core/Conversions.h"
#include "core/SerialControl.h"

#include <algorithm>

ScriptedLine::ScriptedLine(platform::VirtualClock& Clock) : clock_(Clock) {
    static int lines = 0;
    device_ = QStringLiteral("scripted-line-%1").arg(++lines);
}

void ScriptedLine::Deliver(std::string Bytes, std::chrono::milliseconds After) {
    inFlight_.push_back({clock_.Elapsed() + After, std::move(Bytes)});
}

std::vector<std::string> ScriptedLine::WrittenFrames() const {
    std::vector<std::string> frames;
    for (const Write& write : writes_)
        frames.push_back(write.Bytes);
    return frames;
}

void ScriptedLine::DiscardInput() {
    ++discards_;
    const auto now = clock_.Elapsed();
    // Only bytes already due are dropped; those still on their way arrive later.
    std::erase_if(inFlight_, [now](const Arrival& arrival) { return arrival.At <= now; });
}

void ScriptedLine::Output(const std::string& Bytes) {
    const platform::SerialPort& port = mscComm();
    writes_.push_back({Bytes, clock_.Elapsed(), port.RTSEnable(), port.DTREnable(), port.Settings()});
    // The script runs before Output returns, so an answer without delay is ready for the next
    // Input.
    if (script_)
        script_(*this, writes_.back());
}

std::string ScriptedLine::Input() {
    const auto now = clock_.Elapsed();
    std::string bytes;
    // Stable, so chunks due at the same millisecond keep their order of delivery.
    std::stable_sort(inFlight_.begin(), inFlight_.end(),
                     [](const Arrival& a, const Arrival& b) { return a.At < b.At; });
    auto due = inFlight_.begin();
    for (; due != inFlight_.end() && due->At <= now; ++due)
        bytes += due->Bytes;
    inFlight_.erase(inFlight_.begin(), due);
    if (!bytes.empty())
        rtsWhileReceiving_.push_back(mscComm().RTSEnable());
    return bytes;
}

namespace replies {

std::string Reply(const std::string& IdHex, uint8_t Code, const std::string& Data) {
    std::string body = HexToStr(IdHex).value() + static_cast<char>(Code) + Data;
    return body + clsCRC().GetCRC(body);
}

std::string Identity(const std::string& IdHex) {
    comm::IdentityRecord record;
    record.LoggerID = IdHex;
    record.MemorySize = 32;
    record.TypeByte = 0x41;
    record.EndMarkerByte = 0xFF;
    return record.Encode();
}

std::string WithBadCrc(std::string Frame) {
    // One flipped bit in the last CRC byte is enough for a mismatch. Frame must not be empty.
    Frame.back() = static_cast<char>(Frame.back() ^ 0x01);
    return Frame;
}

} // namespace replies
