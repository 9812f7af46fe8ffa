/*
 * Manages the link's life in two steps: opening only picks a device, and the connection is made by
 * the first EnsureLinked that needs it. Both keep their progress in Opened and Connected, which
 * CloseLink clears together. Medium and file errors are translated here into the codes the callers
 * see.
 */
#include "TovrinLink.h"

#include <cerrno>
#include <vector>

namespace irda::tovrin {

using platform::IrStatus;

int32_t CodeOf(IrStatus Status) {
    switch (Status) {
    case IrStatus::Ok:
        return Code::Success;
    case IrStatus::NoAdapter:
        return Code::NetworkDown;
    case IrStatus::NotInRange:
        return Code::HostUnreachable;
    case IrStatus::Refused:
        return Code::Refused;
    case IrStatus::TimedOut:
        return Code::TimedOut;
    case IrStatus::PeerClosed:
        return Code::ConnectionReset;
    case IrStatus::Stopped:
        return Code::Cancelled;
    // An I/O error has no code of its own and shares the one for no connection.
    case IrStatus::IoError:
        break;
    }
    return Code::NotConnected;
}

int32_t FileErrorCode(int Errno) {
    switch (Errno) {
    case ENOENT:
    case ENOTDIR:
        return Code::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return Code::AccessDenied;
    default:
        return Code::OpenFailed;
    }
}

LinkState& State() {
    static LinkState state;
    return state;
}

int32_t OpenLink(LinkState& State) {
    // A repeated open keeps the device already chosen and any standing connection.
    if (State.Opened)
        return Code::Success;
    State.SocketLibraryStarted = true;
    std::vector<platform::IrDeviceInfo> devices;
    if (const IrStatus listed = platform::EnumerateIrDevices(devices); listed != IrStatus::Ok) {
        CloseLink(State);
        return CodeOf(listed);
    }
    // An empty list still counts as opened, with id 0; the outcome is then left to the connect.
    State.DeviceId = devices.empty() ? 0 : devices.front().DeviceId;
    State.Opened = true;
    return Code::Success;
}

void CloseLink(LinkState& State) {
    State.Connected = false;
    State.Opened = false;
    State.Link.Close();
}

int32_t EnsureLinked(LinkState& State) {
    if (!State.Opened)
        return Code::NotSocket;
    if (State.Connected && State.Link.PeerClosed()) {
        // Closing first makes OpenLink list the devices anew, so the link may move to another
        // device. Connected is then false, and control falls through to the connect below.
        CloseLink(State);
        if (const int32_t reopened = OpenLink(State); reopened != Code::Success)
            return reopened;
    }
    if (State.Connected) {
        // A late answer to the last call's re-sent frame must not pass for this call's.
        State.Link.Drain();
        return Code::Success;
    }
    // A failed connect leaves Opened set, so the next call tries again without a new open. No stop
    // flag is passed, so CancelFlag does not reach this attempt.
    if (const IrStatus connected = State.Link.Connect(State.DeviceId, nullptr); connected != IrStatus::Ok)
        return CodeOf(connected);
    State.Connected = true;
    return Code::Success;
}

} // namespace irda::tovrin
