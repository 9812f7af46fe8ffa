#include "Connection.h"
#include "DumpFile.h"
#include "JobFrame.h"
#include "Jobs.h"

#include <string_view>

namespace irda {
namespace {

using platform::IrStatus;

constexpr std::size_t kEndPatternBytes = 8;
constexpr std::size_t kMemorySizePosition = 3;
constexpr std::size_t kEndMarkerPosition = 5;
constexpr int64_t kDumpBytesPerKb = 1526;
constexpr int64_t kSilenceMs = 9000;

// The logger ends its memory with a packet of end-marker bytes alone. A data
// packet may begin with eight of them too (an erased block in the header, the
// marker's own block), but its block's address and CRC follow.
bool IsEndPacket(std::string_view Data, char Marker) {
    return Data.size() >= kEndPatternBytes && Data.find_first_not_of(Marker) == std::string_view::npos;
}

} // namespace

int32_t RunMemoryRead(TransportState& State, JobRecord& Job) {
    const DeviceEntry* device = FindDevice(State, Job.Frame);
    if (!device)
        return -1;
    const char endMarker = device->Identity[kEndMarkerPosition];
    const int64_t expectedKb =
        static_cast<uint8_t>(device->Identity[kMemorySizePosition]) * kDumpBytesPerKb / 1000;
    DumpFile file(Job.FileName);
    if (!file.IsOpen())
        return -1;
    std::string first;
    const int32_t exchanged = ExchangeFrame(State, Job, Job.Frame, first, kMaxReply);
    SetProgress(Job, 0, 1);
    if (exchanged != 0)
        return -1;
    int64_t received = static_cast<int64_t>(first.size());
    SetProgress(Job, received / 1000, expectedKb);
    if (!file.Write(first)) {
        SendAbort(State, Job.Time);
        return -1;
    }
    for (;;) {
        if (State.Stop.IsSet()) {
            SendAbort(State, Job.Time);
            Disconnect(State);
            return -1;
        }
        std::string packet;
        const IrStatus status =
            State.Link.Link.Receive(packet, kMaxPacket, kSilenceMs, Job.Time, State.Stop.Flag());
        if (status != IrStatus::Ok) {
            // Silence or a stop keeps what came; a close by the logger fails the read.
            SendAbort(State, Job.Time);
            return status == IrStatus::PeerClosed ? -1 : 0;
        }
        const std::string_view data = std::string_view(packet).substr(1);
        received += static_cast<int64_t>(data.size());
        SetProgress(Job, received / 1000, expectedKb);
        if (!file.Write(data)) {
            SendAbort(State, Job.Time);
            return -1;
        }
        if (IsEndPacket(data, endMarker)) {
            SetProgress(Job, 10, 10);
            return 0;
        }
    }
}

} // namespace irda
