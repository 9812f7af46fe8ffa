/*
 * Carries frames over one infrared connection, adding the lead byte on sending. The opening thread
 * works on connection_ directly, while Shutdown uses only sharedFd_, a copy of the descriptor that
 * changes under the mutex together with the connection.
 */
#include "PacketLink.h"

#include "platform/IrLoggerService.h"

#include <algorithm>
#include <poll.h>
#include <sys/socket.h>

namespace irda {
namespace {

using platform::IrStatus;

constexpr int kSendTurns = 2;
constexpr int64_t kSendTurnMs = 200;
constexpr int kDrainReceives = 200;
constexpr std::size_t kDrainBytes = 100;

bool WaitWritable(int fd, std::chrono::milliseconds timeout) {
    pollfd writable{fd, POLLOUT, 0};
    // poll also returns above 0 for an error or hang-up alone, so POLLOUT itself is tested.
    return ::poll(&writable, 1, static_cast<int>(timeout.count())) > 0 && (writable.revents & POLLOUT);
}

} // namespace

IrStatus PacketLink::Connect(uint32_t DeviceId, const std::atomic<bool>* Stop) {
    Close();
    // Opened in a local without the lock, so a Shutdown from another thread need not wait for the
    // whole attempt; a failure leaves the link closed.
    platform::IrConnection opened;
    const IrStatus status =
        platform::IrConnection::Connect(DeviceId, platform::kLoggerIasClassName, opened, Stop);
    if (status != IrStatus::Ok)
        return status;
    std::lock_guard lock(fdMutex_);
    connection_ = std::move(opened);
    sharedFd_ = connection_.Fd();
    return IrStatus::Ok;
}

void PacketLink::Close() {
    std::lock_guard lock(fdMutex_);
    // Cleared under the same lock as the close; otherwise Shutdown could hit a descriptor number
    // the system has since given to another file.
    sharedFd_ = -1;
    connection_.Close();
}

void PacketLink::Shutdown() {
    std::lock_guard lock(fdMutex_);
    if (sharedFd_ >= 0)
        ::shutdown(sharedFd_, SHUT_RDWR);
}

bool PacketLink::SendFrame(std::string_view Frame, const TimeBase& Time) {
    if (!IsOpen())
        return false;
    std::string packet(1, kPacketLead);
    packet.append(Frame);
    for (int turn = 0; turn < kSendTurns; ++turn) {
        const SteadyTime start = Now();
        do {
            // Clamped at 0 because poll takes a negative timeout as endless. If poll returns
            // early, the loop waits only for the remainder: after 150 ms, 50 are left.
            const auto left = Time.RealMs(std::max<int64_t>(kSendTurnMs - Time.NominalSince(start), 0));
            if (WaitWritable(connection_.Fd(), left))
                return connection_.Send(packet) == IrStatus::Ok;
        } while (Time.NominalSince(start) < kSendTurnMs);
    }
    return false;
}

IrStatus PacketLink::Receive(std::string& Packet, std::size_t MaxBytes, int64_t TimeoutMs,
                             const TimeBase& Time, const std::atomic<bool>* Stop) {
    return connection_.Receive(Packet, Time.RealMs(TimeoutMs), Stop, MaxBytes);
}

void PacketLink::Drain() {
    std::string ignored;
    // The cap ends the loop even when the peer keeps sending.
    for (int i = 0; i < kDrainReceives && IsOpen(); ++i)
        if (connection_.Receive(ignored, std::chrono::milliseconds(0), nullptr, kDrainBytes) != IrStatus::Ok)
            return;
}

} // namespace irda
