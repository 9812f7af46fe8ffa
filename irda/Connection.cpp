/*
 * Runs one frame exchange over the single connection: choose the target, connect if needed, send,
 * receive, then check the reply's length and ID. The link stays open after a success, so further
 * frames to the same logger reuse it. TransportState carries the target, the last ID and the stop
 * flag from call to call.
 */
#include "Connection.h"

#include "DebugText.h"
#include "FrameCrc.h"
#include "JobFrame.h"

#include <vector>

namespace irda {
namespace {

using platform::IrStatus;

constexpr uint8_t kSearchFrameLead = 0xAA;
constexpr uint8_t kReadMemoryCode = 0xAF;
constexpr uint8_t kAbortCode = 0xD0;
constexpr std::size_t kCodePosition = 3;
constexpr int64_t kExchangeProgressRangeMs = 30000;
constexpr int64_t kReceiveMs = 1000;
constexpr int64_t kWrongLengthPauseMs = 1000;
constexpr int64_t kPresenceRetryMs = 2000;

// A failed enumeration counts as absent, just like a list without the device.
bool DevicePresent(uint32_t deviceId, const std::atomic<bool>* stop) {
    std::vector<platform::IrDeviceInfo> devices;
    if (platform::EnumerateIrDevices(devices, stop) != IrStatus::Ok)
        return false;
    for (const platform::IrDeviceInfo& device : devices)
        if (device.DeviceId == deviceId)
            return true;
    return false;
}

} // namespace

const DeviceEntry* FindDevice(const TransportState& State, std::string_view IdBytes) {
    for (const DeviceEntry& entry : State.Devices) {
        // The table is filled from the front without gaps, so the first invalid entry ends it.
        if (!entry.Valid)
            return nullptr;
        if (std::string_view(entry.Identity).substr(0, kIdBytes) == IdBytes.substr(0, kIdBytes))
            return &entry;
    }
    return nullptr;
}

int32_t ExchangeFrame(TransportState& State, JobRecord& Job, std::string_view Frame, std::string& Reply,
                      std::size_t ReplyLength) {
    const TimeBase& time = Job.Time;
    const SteadyTime start = Now();
    auto progress = [&] { SetProgress(Job, time.NominalSince(start), kExchangeProgressRangeMs); };
    progress();
    // Reads the first byte unchecked: Frame must not be empty.
    const bool loggerFrame = static_cast<uint8_t>(Frame[0]) != kSearchFrameLead;
    if (loggerFrame) {
        const DeviceEntry* device = FindDevice(State, Frame);
        if (!device)
            return -1;
        State.Link.Target = *device;
        // An open link still leads to the previous logger; closing it makes EnsureConnected
        // connect to the new target.
        if (Frame.substr(0, kIdBytes) != State.LastId) {
            State.LastId = std::string(Frame.substr(0, kIdBytes));
            Disconnect(State);
        }
    }
    if (EnsureConnected(State, time) != 0)
        return -1;
    progress();
    // A stop may have come while connecting; the link is closed before anything is sent.
    if (State.Stop.IsSet()) {
        Disconnect(State);
        return -1;
    }
    progress();
    if (!State.Link.Link.SendFrame(Frame, time))
        return -1;
    DebugText("Empfange..");
    std::string packet;
    const IrStatus received =
        State.Link.Link.Receive(packet, kMaxPacket, kReceiveMs, time, State.Stop.Flag());
    progress();
    // The packet has one byte ahead of the reply, which is cut off below: a ReplyLength of 9 needs
    // a packet of 10.
    if (received != IrStatus::Ok || packet.size() != ReplyLength + 1) {
        // What came may be the head of a longer answer: let the rest pass.
        if (received == IrStatus::Ok || received == IrStatus::PeerClosed)
            State.Stop.Pause(time, kWrongLengthPauseMs);
        return -1;
    }
    if (loggerFrame && static_cast<uint8_t>(Frame[kCodePosition]) != kReadMemoryCode &&
        std::string_view(packet).substr(1, kIdBytes) != Frame.substr(0, kIdBytes))
        return -1;
    Reply = packet.substr(1);
    progress();
    DebugText("Cmd erfolgreich");
    // Success ends at 1 of 1, a full bar; a failure leaves the last timed step.
    SetProgress(Job, 1, 1);
    return 0;
}

int32_t EnsureConnected(TransportState& State, const TimeBase& Time) {
    Connection& link = State.Link;
    link.Link.Drain();
    if (link.Link.IsOpen()) {
        if (!link.Link.PeerClosed())
            return 0;
        // The closed link is only cleared away here; the caller gets -1, and the next call can
        // connect anew.
        Disconnect(State);
        return -1;
    }
    DebugText("Suche nach Logger..");
    // A device missed by one enumeration gets a second look after 2000 ms before it counts as out
    // of range.
    if (!DevicePresent(link.Target.DeviceId, State.Stop.Flag())) {
        State.Stop.Pause(Time, kPresenceRetryMs);
        if (!DevicePresent(link.Target.DeviceId, State.Stop.Flag()))
            return 0;
    }
    if (!State.SocketLibrary)
        return -1;
    link.Connecting = true;
    DebugText("Start Connect...");
    const IrStatus connected = link.Link.Connect(link.Target.DeviceId, State.Stop.Flag());
    DebugText("Stop Connect...");
    link.Connecting = false;
    return connected == IrStatus::Ok ? 0 : -1;
}

void Disconnect(TransportState& State) {
    State.Link.Link.Drain();
    State.Link.Link.Close();
}

void SendAbort(TransportState& State, const TimeBase& Time) {
    std::string frame = State.Link.Target.Identity.substr(0, kIdBytes);
    // Pads a short or empty Identity with zero bytes, so the abort code keeps its position.
    frame.resize(kIdBytes, '\0');
    frame += static_cast<char>(kAbortCode);
    frame.append(2, '\0');
    AppendCrc(frame);
    State.Link.Link.SendFrame(frame, Time);
}

} // namespace irda
