#pragma once

#include "comm/SerialLine.h"
#include "platform/Clock.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A serial line on the virtual clock whose far end a test scripts: every write
// is recorded with the time, the control lines and the port settings of that
// moment, and the script answers with bytes that arrive after a delay.
class ScriptedLine final : public comm::SerialLine {
public:
    struct Write {
        std::string Bytes;
        std::chrono::milliseconds At;
        bool Rts;
        bool Dtr;
        QString Settings;
    };
    using Script = std::function<void(ScriptedLine& Line, const Write& Written)>;

    explicit ScriptedLine(platform::VirtualClock& Clock);

    void OnWrite(Script Answer) { script_ = std::move(Answer); }
    // Bytes that arrive After from now.
    void Deliver(std::string Bytes, std::chrono::milliseconds After = std::chrono::milliseconds(0));

    const std::vector<Write>& Writes() const { return writes_; }
    std::vector<std::string> WrittenFrames() const;
    // Request-to-send each time bytes were taken in.
    const std::vector<bool>& RtsWhileReceiving() const { return rtsWhileReceiving_; }
    int Discards() const { return discards_; }

    int32_t OutBufferCount() override { return 0; }
    void DiscardInput() override;
    void DiscardOutput() override {}
    void Output(const std::string& Bytes) override;
    std::string Input() override;
    // A device of its own for every line, so no test finds another's port suspect.
    QString Device() override { return device_; }

private:
    struct Arrival {
        std::chrono::milliseconds At;
        std::string Bytes;
    };
    platform::VirtualClock& clock_;
    Script script_;
    std::vector<Write> writes_;
    std::vector<Arrival> inFlight_;
    std::vector<bool> rtsWhileReceiving_;
    int discards_ = 0;
    QString device_;
};

// What loggers send: replies with their CRC, identity records, damaged copies.
namespace replies {
std::string Reply(const std::string& IdHex, uint8_t Code, const std::string& Data = {});
std::string Identity(const std::string& IdHex);
std::string WithBadCrc(std::string Frame);
} // namespace replies
