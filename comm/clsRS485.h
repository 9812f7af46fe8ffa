#pragma once

#include "SerialTransport.h"

// The serial transport of the USB RS485 adapter (transport type 1). The bus is
// half duplex: request-to-send is on only from just before a write until a hold
// after it, each command has its own pause and hold, and the loggers on the
// bus answer in turn. Cmd5555 and CmdB3 are not offered.
class clsRS485 final : public comm::SerialTransport {
public:
    explicit clsRS485(comm::SerialLine& Line = comm::ProgramSerialLine());

private:
    void BeginExchange(const comm::PollCommand& Row) override;
    void Poll(const comm::PollCommand& Row, bool Due, const std::string& Frame) override;
    std::string StartParameters(const std::string& Param) const override;
    void BeginDump() override;
    void DumpCallPoll(bool Due, const std::string& Frame) override;
    void BeginSearch() override;
    bool SearchPoll(bool Due, const std::string& Frame1, const std::string& Frame2) override;

    // Request-to-send on, then the pause before a write.
    static void Pause(int32_t PauseMs);
    // After a write: the hold with request-to-send on, then off; without a write one tick.
    void HoldOrTick(int32_t HoldMs);
};
