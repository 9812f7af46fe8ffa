/*
 * Holds the command set as one constant table and answers lookups in it by command index or by
 * code byte, plus the test whether a transport carries a command. Both lookups scan the rows in
 * order and return a pointer into the table, which stays valid for the whole run and which the
 * caller must not free. The two do not cover the same rows: the abort row is found only by its
 * code, and the commands sent without a logger ID only by their index.
 */
#include "CommandTable.h"

#include <array>

namespace comm {
namespace {

using namespace std::string_view_literals;
constexpr uint8_t kCom = Transport::Com;
constexpr uint8_t kComAndIrDA = Transport::Com | Transport::IrDA;
// The two infrared adapters without RS485: 0x01 | 0x04 = 0x05.
constexpr uint8_t kAdapters = Transport::SerialAdapter | Transport::UsbInfrared;

// Cmd, name, code, reply code, check, reply length, COM time-out, RS485 time-out, transports
constexpr std::array<CommandInfo, 22> kCommands{{
    {Cmd::Connect,
     "CmdConnect"sv,
     CommandCode::Connect,
     {},
     ReplyCheck::IdEcho,
     9,
     300000,
     300000,
     kComAndIrDA},
    {Cmd::Nothing, ""sv, {}, {}, ReplyCheck::None, 0, 0, 0, kCom},
    {Cmd::ReadStatus, "CmdReadStatus"sv, CommandCode::ReadStatus, ReplyCode::ReadStatus,
     ReplyCheck::ReplyCode, 22, 6000, 6000, kComAndIrDA},
    {Cmd::A9, "CmdA9"sv, CommandCode::A9, ReplyCode::A9, ReplyCheck::ReplyCode, 0, 0, 0, kCom},
    {Cmd::ReadValue, "CmdReadValue"sv, CommandCode::ReadValue, ReplyCode::ReadValue, ReplyCheck::ReplyCode, 0,
     5000, 5000, kComAndIrDA},
    {Cmd::ReadBlock, "CmdReadBlock"sv, CommandCode::ReadBlock, ReplyCode::ReadBlock, ReplyCheck::ReplyCode,
     22, 20000, 20000, kComAndIrDA},
    {Cmd::ReadMemory,
     "CmdReadMemory"sv,
     CommandCode::ReadMemory,
     {},
     ReplyCheck::None,
     0,
     2000,
     2000,
     kComAndIrDA},
    {Cmd::Start, "CmdStart"sv, CommandCode::Start, ReplyCode::Start, ReplyCheck::ReplyCode, 6, 20000, 20000,
     kComAndIrDA},
    {Cmd::SetName, "CmdSetName"sv, CommandCode::SetName, ReplyCode::SetName, ReplyCheck::ReplyCode, 6, 20000,
     20000, kComAndIrDA},
    {Cmd::SetMode, "CmdSetMode"sv, CommandCode::SetMode, ReplyCode::SetMode, ReplyCheck::ReplyCode, 6, 10000,
     10000, kComAndIrDA},
    {Cmd::Calibrate, "CmdCalibrate"sv, CommandCode::Calibrate, ReplyCode::Calibrate, ReplyCheck::ReplyCode, 6,
     300000, 20000, kComAndIrDA},
    {Cmd::BC, "CmdBC"sv, CommandCode::BC, ReplyCode::BC, ReplyCheck::ReplyCode, 0, 10000, 10000, kCom},
    {Cmd::WriteData, "CmdWriteData"sv, CommandCode::WriteData, ReplyCode::WriteData, ReplyCheck::ReplyCode, 6,
     20000, 20000, kComAndIrDA},
    {Cmd::BF, "CmdBF"sv, CommandCode::BF, ReplyCode::BF, ReplyCheck::ReplyCode, 6, 20000, 20000, kComAndIrDA},
    {Cmd::BD, "CmdBD"sv, CommandCode::BD, {}, ReplyCheck::IdEcho, 0, 2000, 2000, kCom},
    {Cmd::Search,
     "CmdSearch"sv,
     CommandCode::Search,
     {},
     ReplyCheck::SearchRecords,
     9,
     300000,
     300000,
     kComAndIrDA},
    {Cmd::Cmd5555, "Cmd5555"sv, CommandCode::Prefix5555, ReplyCode::Cmd5555, ReplyCheck::ReplyCode, 6, 50000,
     50000, kAdapters},
    {Cmd::B3, "CmdB3"sv, CommandCode::B3, ReplyCode::B3, ReplyCheck::ReplyCode, 6, 10000, 10000,
     kAdapters | Transport::IrDA},
    {Cmd::B6, "CmdB6"sv, CommandCode::B6, ReplyCode::B6, ReplyCheck::None, 7, 0, 0, Transport::IrDA},
    {Cmd::WriteInfo, "CmdWriteInfo"sv, CommandCode::WriteInfo, ReplyCode::WriteInfo, ReplyCheck::None, 7, 0,
     0, Transport::IrDA},
    {Cmd::ReadInfo, "CmdReadInfo"sv, CommandCode::ReadInfo, ReplyCode::ReadInfo, ReplyCheck::None, 23, 0, 0,
     Transport::IrDA},
    // Sent only by the IrDA library when a memory read stops; it has no index.
    {-1, "CmdAbort"sv, CommandCode::Abort, {}, ReplyCheck::None, 0, 0, 0, 0},
}};

// The frames that carry no logger ID in front of their code.
bool IsAddressed(const CommandInfo& info) {
    // True for the rows whose code follows a logger ID. The row for Cmd::Nothing passes too, but
    // its empty code equals no byte, so a lookup by code cannot return it.
    return info.Cmd != Cmd::Search && info.Cmd != Cmd::Cmd5555 && info.Cmd != Cmd::BD;
}

} // namespace

const CommandInfo* FindCommand(int32_t Cmd) {
    // The abort row is stored under -1, so without this check a lookup of -1 would return it.
    if (Cmd < 0)
        return nullptr;
    // An index is not a position in the table: the indexes have gaps, so Cmd5555 has index 20 but
    // stands in the 17th row.
    for (const CommandInfo& info : kCommands)
        if (info.Cmd == Cmd)
            return &info;
    return nullptr;
}

const CommandInfo* FindCommandByCode(uint8_t Code) {
    // The first bytes of unaddressed frames are passed over, so 0xAA, 0x55 and 0xBD give nullptr,
    // while 0xD0 gives the abort row with its index of -1.
    for (const CommandInfo& info : kCommands)
        if (info.Code == Code && IsAddressed(info))
            return &info;
    return nullptr;
}

// One shared bit is enough, so a mask of several transports asks whether at least one of them
// carries the command. B3 has 0x05 | 0x08 = 0x0D, which gives false for Rs485 (0x02); the abort
// row, with no bits, gives false for every flag.
bool Supports(const CommandInfo& Info, uint8_t TransportFlag) {
    return (Info.Transports & TransportFlag) != 0;
}

} // namespace comm
