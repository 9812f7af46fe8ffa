#pragma once

#include "TransportEvents.h"

#include <QString>

#include <cstdint>
#include <string>

// What the transport front asks of every transport: one command for one
// logger, its reply as a byte string ("" on failure, time-out, cancel or a
// command the transport does not carry), and the two progress events.
namespace comm {

class LoggerTransport {
public:
    virtual ~LoggerTransport() = default;

    virtual std::string Command(const QString& ID, int32_t Cmd, int16_t ExpectedLen,
                                const std::string& Param) = 0;
    // The read-out's verdict on the dump the last memory read returned: whole
    // (the check accepted it and it is taken) or not.
    virtual void DumpChecked(bool /*Accepted*/) {}

    ChangeGetLoggerArrayCountEvent ChangeGetLoggerArrayCount;
    ChangeWorkStatusEvent ChangeWorkStatus;
};

// The IrDA library transport: the front opens the library before every
// command and closes it when it ends.
class IrDASocketTransport : public LoggerTransport {
public:
    // True when the library runs.
    virtual bool OpenPort() = 0;
    // Always false.
    virtual bool ClosePort() = 0;
    // True once the library has been loaded: only then is there anything to close.
    virtual bool LibraryBound() const = 0;
};

} // namespace comm
