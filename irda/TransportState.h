#pragma once

#include "CallerMailbox.h"
#include "PacketLink.h"
#include "StopSignal.h"
#include "TimeBase.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

// The IrDA library's one state for the whole process: the worker and its job,
// the loggers of the last discovery and the one connection.
namespace irda {

enum class JobType { None, Command, DeviceSearch, MemoryRead, SearchTrigger };

constexpr std::size_t kMaxLoggers = 7;
constexpr std::size_t kIdentityBytes = 7; // ID, memory size, type, end marker, state
constexpr std::size_t kIdBytes = 3;
constexpr std::size_t kMaxFrame = 63;
constexpr std::size_t kMaxReply = 60;
constexpr std::size_t kMaxPacket = kMaxReply + 1;

// One job: its arguments and results live here, never in the caller's buffers,
// so a worker that outlives its call writes nothing the caller still owns.
struct JobRecord {
    JobType Type = JobType::None;
    TimeBase Time;
    IrdaWindow Progress = 0;
    std::string Frame;
    std::string Reply;
    std::size_t ReplyLength = 0;
    std::string FileName;
    int32_t MinimumCount = 0;
    std::string Identities; // 7 identity bytes per logger found
    int32_t OtherCount = 0;
    int32_t Result = -1;
    CallerMailbox Mailbox; // its signal is the done event
};

struct DeviceEntry {
    std::string Identity; // kIdentityBytes
    uint32_t DeviceId = 0;
    bool Valid = false;
};

struct Connection {
    std::atomic<bool> Connecting{false};
    DeviceEntry Target;
    PacketLink Link;
};

struct TransportState {
    ~TransportState();

    std::thread Worker;
    std::shared_ptr<JobRecord> Job;
    StopSignal Stop;
    int32_t FoundCount = 0;
    int32_t OtherCount = 0;
    std::atomic<bool> SocketLibrary{false};
    std::atomic<bool> IasQuery{false};
    std::array<DeviceEntry, kMaxLoggers> Devices;
    Connection Link;
    std::string LastId = std::string(kIdBytes, '\0');
    int CyclePosition = 0; // the enumeration pauses' cycle runs on across passes
};

TransportState& State();

} // namespace irda
