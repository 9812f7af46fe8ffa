#pragma once

#include "TransportState.h"

#include <string>
#include <string_view>

// The IrDA library's one connection and the exchange of one frame and its reply.
namespace irda {

// The logger of the last discovery whose ID is IdBytes; nullptr when none.
const DeviceEntry* FindDevice(const TransportState& State, std::string_view IdBytes);

// Sends Frame and receives its reply of ReplyLength bytes into Reply. Search
// frames (first byte AA) go to the connection's target; logger frames to the
// logger of their ID, whose echo they must carry (except the memory read).
// 0, or -1 on any failure.
int32_t ExchangeFrame(TransportState& State, JobRecord& Job, std::string_view Frame, std::string& Reply,
                      std::size_t ReplyLength);
// 0 when a connection stands or none could be made because the target is not
// in range (the send then fails); -1 when it failed or the logger closed it.
int32_t EnsureConnected(TransportState& State, const TimeBase& Time);
void Disconnect(TransportState& State);
// The abort frame (ID, D0, CRC) to the target; nothing is received.
void SendAbort(TransportState& State, const TimeBase& Time);

} // namespace irda
