#pragma once

#include "CommandTable.h"
#include "LoggerTransport.h"
#include "SerialLine.h"

#include <QString>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The polling pattern that the three serial transports share. Every wait is a
// tick of the clock (10 ms, events dispatched) or a plain sleep, and the poll
// counter counts nominal milliseconds, 10 a poll, whatever the poll lasted.
// A transport gives its table of commands and overrides the steps where its
// adapter differs; nothing else is repeated per transport.
namespace comm {

constexpr int32_t kNoProgress = -1; // Status of a command that raises no progress
constexpr int32_t kSilent = 0;      // error position of a routine that shows no box
constexpr int32_t kOneTick = -1;    // a pause of one tick instead of milliseconds

// One row of a transport's command table; times in nominal milliseconds.
struct PollCommand {
    int32_t Cmd;
    int32_t TimeoutMs; // the dump and the search: their progress scale
    int32_t PeriodMs;  // the frame (the dump request) goes out again at every multiple
    int32_t Status;
    int32_t Position;
    int32_t PauseMs = 0;           // before a write, with request-to-send on (kOneTick: one tick)
    int32_t HoldMs = 0;            // request-to-send held after a write
    bool FirstSecondOfTen = false; // written only in the first second of every ten
};

struct SerialTraits {
    uint8_t Transport;         // the transport's flag in the command table
    int32_t CommandPosition;   // errors outside the command routines
    bool ConnectKeepsCrc;      // CmdConnect returns the identity record with its CRC
    bool Rs485Search;          // the search refuses the reading device (0xF0)
    int32_t SearchPeriodMs;    // the search pair goes out again at every multiple
    int32_t DumpSilenceEndMs;  // the transfer ends after this much silence
    int32_t DumpTransferTicks; // ticks a transfer poll waits
};

class SerialTransport : public LoggerTransport {
public:
    std::string Command(const QString& ID, int32_t Cmd, int16_t ExpectedLen, const std::string& Param) final;
    void DumpChecked(bool Accepted) final;

protected:
    SerialTransport(SerialLine& Line, std::span<const PollCommand> Table, const SerialTraits& Traits);

    // Before any command, also one the transport does not carry.
    virtual void Prepare(const QString& ID);
    // Before the first poll of a request and reply.
    virtual void BeginExchange(const PollCommand& Row);
    // One poll's write (when Due) and wait; advances the poll counter.
    virtual void Poll(const PollCommand& Row, bool Due, const std::string& Frame);
    virtual int32_t Period(int32_t PeriodMs) const;
    // The text that ends the start block.
    virtual std::string StartParameters(const std::string& Param) const;
    virtual void BeginDump();
    // One poll of the dump's call phase; advances the poll and silence counters.
    virtual void DumpCallPoll(bool Due, const std::string& Frame);
    virtual void BeginSearch();
    // One search poll's writes (when Due) and wait; advances the poll counter.
    // True drops what was received before.
    virtual bool SearchPoll(bool Due, const std::string& Frame1, const std::string& Frame2);
    // A new logger's record was taken; true drops the rest of what was received.
    virtual bool RecordAccepted(std::string_view Record);

    // Request-to-send on, and one tick for the adapter, when it is off.
    static void SwitchRtsOn();
    SerialLine& Line() { return line_; }

    int32_t counter_ = 0; // poll counter
    int32_t silence_ = 0; // the dump's silence counter

private:
    const PollCommand* FindRow(int32_t Cmd) const;
    std::string Exchange(const CommandInfo& Info, const PollCommand& Row, const QString& ID,
                         int16_t ExpectedLen, const std::string& Param);
    std::string ReadMemory(const PollCommand& Row, const QString& ID);
    bool DrainDumpLine(const PollCommand& Row);
    std::string Search(const PollCommand& Row, const QString& ID, int16_t ExpectedLen);
    void RaiseWorkStatusElapsed(const QString& Text, int32_t Status, int32_t Total);

    SerialLine& line_;
    std::span<const PollCommand> table_;
    SerialTraits traits_;
};

} // namespace comm
