#pragma once

#include "TimeBase.h"
#include "platform/IrMedium.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

// One connection to a logger on the infrared medium in the IrDA framing: every
// sent packet is a zero byte and the frame, every received packet one receive.
// The thread that opened it uses it; any other thread may shut it down, which
// wakes a blocked receive or send.
namespace irda {

constexpr char kPacketLead = '\0';

class PacketLink {
public:
    ~PacketLink() { Close(); }

    platform::IrStatus Connect(uint32_t DeviceId, const std::atomic<bool>* Stop);
    bool IsOpen() const { return connection_.IsOpen(); }
    bool PeerClosed() const { return connection_.PeerClosed(); }
    void Close();
    void Shutdown();

    // 0x00 and Frame in one packet, within two turns of 200 ms.
    bool SendFrame(std::string_view Frame, const TimeBase& Time);
    // One packet cut to MaxBytes within TimeoutMs (nominal); Ok, TimedOut,
    // Stopped, PeerClosed or IoError.
    platform::IrStatus Receive(std::string& Packet, std::size_t MaxBytes, int64_t TimeoutMs,
                               const TimeBase& Time, const std::atomic<bool>* Stop);
    // Throws away whatever waits to be read.
    void Drain();

private:
    platform::IrConnection connection_;
    std::mutex fdMutex_; // guards the fd against a close while another thread shuts it down
    int sharedFd_ = -1;
};

} // namespace irda
