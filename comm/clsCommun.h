#pragma once

#include "LoggerTransport.h"
#include "TransportEvents.h"
#include "clsCom.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string>

// The one entry through which the program sends a command to a logger: Data
// hands it to the transport that ComSettings.Type chooses and relays the
// transports' progress events unchanged. Every owner makes its own; the
// serial port stays open while any of them lives.
struct CommunTransports {
    std::unique_ptr<comm::LoggerTransport> IrDA;         // types 0 and 3
    std::unique_ptr<comm::LoggerTransport> RS485;        // type 1
    std::unique_ptr<comm::LoggerTransport> Radio;        // type 2
    std::unique_ptr<comm::IrDASocketTransport> SockIrDA; // type 4

    // The program's transports.
    static CommunTransports Program();
};

class clsCommun {
public:
    clsCommun();
    explicit clsCommun(CommunTransports Transports);
    ~clsCommun();
    clsCommun(const clsCommun&) = delete;
    clsCommun& operator=(const clsCommun&) = delete;

    // Stored for the owner; nothing here reads it.
    void SetWnd(int32_t Wnd) { wnd_ = Wnd; }

    // The reply as a byte string; "" when the command failed, timed out, was
    // cancelled, is not carried by the transport, or no usable transport is chosen.
    std::string Data(const QString& ID, int32_t Cmd, int16_t ExpectedLen, const std::string& Param);
    // Tells the chosen transport whether the read-out accepted the dump of its last memory read.
    void DumpChecked(bool Accepted);

    comm::ChangeGetLoggerArrayCountEvent ChangeGetLoggerArrayCount;
    comm::ChangeWorkStatusEvent ChangeWorkStatus;

    // A serial transport is chosen and its port is not open (its open failed,
    // or it failed in use): no logger can be reached until the next front opens it.
    bool SerialPortClosed() const;

    // How many transport fronts hold the serial port now.
    static int PortUsers();

private:
    void Relay(comm::LoggerTransport& Transport);
    void RelayCount(comm::LoggerTransport& Transport);
    // The serial transport that ComSettings.Type chooses; none for the IrDA library or an unknown type.
    comm::LoggerTransport* ChosenSerialTransport() const;
    std::string SerialData(comm::LoggerTransport* Transport, const QString& ID, int32_t Cmd,
                           int16_t ExpectedLen, const std::string& Param);

    CommunTransports transports_;
    clsCom com_;
    int32_t wnd_ = 0;
};
