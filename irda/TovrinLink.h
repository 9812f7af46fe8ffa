#pragma once

#include "PacketLink.h"
#include "TimeBase.h"
#include "irda/HostCallbacks.h"

#include <atomic>
#include <cstdint>
#include <string>

// The second IrDA library's state: one connection to the first device that was
// in range when it was opened, and the caller's cancel flag.
namespace irda::tovrin {

// Windows and WinSock codes the library reports.
namespace Code {
constexpr int32_t Success = 0;
constexpr int32_t PathNotFound = 3;
constexpr int32_t AccessDenied = 5;
constexpr int32_t NotEnoughMemory = 8;
constexpr int32_t Crc = 23;
constexpr int32_t OpenFailed = 110;
constexpr int32_t WaitTimeout = 258;
constexpr int32_t Cancelled = 1223;
constexpr int32_t NotSocket = 10038;
constexpr int32_t NetworkDown = 10050;
constexpr int32_t ConnectionReset = 10054;
constexpr int32_t NotConnected = 10057;
constexpr int32_t TimedOut = 10060;
constexpr int32_t Refused = 10061;
constexpr int32_t HostUnreachable = 10065;
} // namespace Code

int32_t CodeOf(platform::IrStatus Status);
int32_t FileErrorCode(int Errno);

struct LinkState {
    std::atomic<bool> CancelFlag{false};
    bool Opened = false;
    bool Connected = false;
    bool SocketLibraryStarted = false;
    uint32_t DeviceId = 0; // the first device in range at opening; 0 when none was
    PacketLink Link;
};

LinkState& State();

int32_t OpenLink(LinkState& State);
void CloseLink(LinkState& State);
// Connects at the start of each call, opening again when the logger closed its side;
// on a standing connection, throws away what waits unread.
int32_t EnsureLinked(LinkState& State);

int32_t ExchangeCommand(LinkState& State, const TimeBase& Time, std::string_view Frame, std::string& Reply,
                        std::size_t ReplyLength);
int32_t ReadToFile(LinkState& State, const TimeBase& Time, IrdaWindow Window, std::string_view Frame,
                   const std::string& FileName);

} // namespace irda::tovrin
