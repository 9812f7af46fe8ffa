#include "clsIrDA.h"

#include <array>

using namespace comm;

namespace {

// Cmd, time-out, period, Status, error position; times in nominal ms.
constexpr std::array<PollCommand, 17> kCommands{{
    {Cmd::Connect, 300000, 40, 0, kSilent},
    {Cmd::ReadStatus, 6000, 40, 2, 27},
    // CmdA9 has no caller and no waiting time of its own: it waits as long as a status read.
    {Cmd::A9, 6000, 40, 3, 28},
    {Cmd::ReadValue, 5000, 150, 4, 29},
    {Cmd::ReadBlock, 20000, 100, 5, 125},
    {Cmd::ReadMemory, 200000, 50, 6, 30},
    {Cmd::Start, 20000, 120, 7, 32},
    {Cmd::SetName, 20000, 100, 8, 33},
    {Cmd::SetMode, 10000, 100, 9, 34},
    {.Cmd = Cmd::Calibrate,
     .TimeoutMs = 300000,
     .PeriodMs = 40,
     .Status = 10,
     .Position = 34,
     .FirstSecondOfTen = true},
    {Cmd::BC, 10000, 40, 11, 35},
    {Cmd::WriteData, 20000, 100, 12, 126},
    {Cmd::BF, 20000, 100, 13, 1266},
    {Cmd::BD, 2000, 40, kNoProgress, 36},
    {Cmd::Search, 300000, 0, 15, 23}, // its period is the transport's search period
    {Cmd::Cmd5555, 50000, 40, 20, 2229},
    {Cmd::B3, 10000, 100, 21, 34},
}};

constexpr SerialTraits kTraits{
    .Transport = Transport::SerialAdapter,
    .CommandPosition = 17,
    .ConnectKeepsCrc = false,
    .Rs485Search = false,
    .SearchPeriodMs = 40,
    .DumpSilenceEndMs = 2000,
    .DumpTransferTicks = 2,
};

} // namespace

clsIrDA::clsIrDA(SerialLine& Line) : SerialTransport(Line, Table(), Traits()) {}

std::span<const PollCommand> clsIrDA::Table() {
    return kCommands;
}

const SerialTraits& clsIrDA::Traits() {
    return kTraits;
}
