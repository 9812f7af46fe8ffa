#include "clsRS485.h"

#include "core/GlobalState.h"
#include "core/SerialControl.h"
#include "core/Waits.h"
#include "platform/Clock.h"

#include <array>
#include <chrono>

using namespace comm;

namespace {

constexpr int32_t kPollMs = 10;
constexpr int32_t kDumpRequestPauseMs = 40;
constexpr int32_t kSearchHoldMs = 10;
constexpr int32_t kDefaultWaitCount = 10;
// The start block over this adapter always ends so, whatever the caller passes.
constexpr std::string_view kStartBlockEnd = "14";

// Cmd, time-out, period, Status, error position, pause before the write, hold after it.
constexpr std::array<PollCommand, 15> kCommands{{
    {Cmd::Connect, 300000, 50, 0, 10001, 0, 7},
    {Cmd::ReadStatus, 6000, 50, 2, 10003, 0, 10},
    // CmdA9 has no caller and no waiting time of its own: it waits as long as a status read.
    {Cmd::A9, 6000, 40, 3, 10004, 0, 10},
    {Cmd::ReadValue, 5000, 160, 4, 10005, 0, 10},
    {Cmd::ReadBlock, 20000, 100, 5, 10006, 40, 10},
    {Cmd::ReadMemory, 200000, 60, 6, 10007},
    {Cmd::Start, 20000, 120, 7, 10008, 40, 12},
    {Cmd::SetName, 20000, 120, 8, 10009, 40, 15},
    {Cmd::SetMode, 10000, 100, 9, 10010, 0, 10},
    {Cmd::Calibrate, 20000, 120, 10, 10011, 20, 5},
    {Cmd::BC, 10000, 40, 11, 10012, 0, 10},
    {Cmd::WriteData, 20000, 100, 12, 10014, kOneTick, 20},
    {Cmd::BF, 20000, 120, 13, 10015, 20, 50},
    {Cmd::BD, 2000, 40, kNoProgress, 10013, 0, 10},
    {Cmd::Search, 300000, 0, 15, 10016}, // its period is the transport's search period
}};

constexpr SerialTraits kTraits{
    .Transport = Transport::Rs485,
    .CommandPosition = 10000,
    .ConnectKeepsCrc = true,
    .Rs485Search = true,
    .SearchPeriodMs = 50,
    .DumpSilenceEndMs = 4000,
    .DumpTransferTicks = 20,
};

void PlainSleep(int32_t Milliseconds) {
    platform::CurrentClock().Sleep(std::chrono::milliseconds(Milliseconds));
}

// The hold of the dump request, from the registry's "Wait".
int32_t DumpRequestHoldMs() {
    return modGlobal.WaitCount > 0 ? modGlobal.WaitCount : kDefaultWaitCount;
}

// The hold counts on the poll counter in whole polls, so the counter keeps to
// multiples of a poll and the request can go out again.
int32_t InWholePolls(int32_t Milliseconds) {
    return (Milliseconds + kPollMs - 1) / kPollMs * kPollMs;
}

} // namespace

clsRS485::clsRS485(SerialLine& Line) : SerialTransport(Line, kCommands, kTraits) {}

void clsRS485::BeginExchange(const PollCommand& Row) {
    if (Row.Cmd == Cmd::BF)
        SwitchRtsOn();
}

void clsRS485::Pause(int32_t PauseMs) {
    if (!mscComm().RTSEnable())
        SetProgramRts(true);
    if (PauseMs == kOneTick)
        WaitTicks(1);
    else if (PauseMs > 0)
        PlainSleep(PauseMs);
}

void clsRS485::HoldOrTick(int32_t HoldMs) {
    if (mscComm().RTSEnable()) {
        PlainSleep(HoldMs);
        counter_ += kPollMs;
        SetProgramRts(false);
    } else {
        WaitTicks(1);
        counter_ += kPollMs;
    }
}

void clsRS485::Poll(const PollCommand& Row, bool Due, const std::string& Frame) {
    if (Due) {
        Pause(Row.PauseMs);
        Line().Output(Frame);
    }
    HoldOrTick(Row.HoldMs);
}

std::string clsRS485::StartParameters(const std::string&) const {
    return std::string(kStartBlockEnd);
}

void clsRS485::BeginDump() {}

void clsRS485::DumpCallPoll(bool Due, const std::string& Frame) {
    if (Due) {
        Pause(kDumpRequestPauseMs);
        Line().Output(Frame);
    }
    if (mscComm().RTSEnable()) {
        const int32_t hold = DumpRequestHoldMs();
        DelayMs(hold);
        SetProgramRts(false);
        counter_ += InWholePolls(hold);
    }
    WaitTicks(1);
    counter_ += kPollMs;
    silence_ += kPollMs;
}

void clsRS485::BeginSearch() {
    Line().DiscardOutput();
}

bool clsRS485::SearchPoll(bool Due, const std::string& Frame1, const std::string& Frame2) {
    if (Due) {
        Pause(0);
        Line().Output(Frame2);
        WaitTicks(1);
        Line().Output(Frame1);
    }
    HoldOrTick(kSearchHoldMs);
    return false;
}
