#pragma once

#include "SerialTransport.h"

// The serial transport of the RS232 infrared adapter and of loggers with their
// own RS232 interface (transport types 0 and 3): the polling pattern as it is,
// request-to-send on for the whole command.
class clsIrDA final : public comm::SerialTransport {
public:
    explicit clsIrDA(comm::SerialLine& Line = comm::ProgramSerialLine());

    // The command table of the serial adapters, which the USB infrared adapter shares.
    static std::span<const comm::PollCommand> Table();
    static const comm::SerialTraits& Traits();
};
