/*
 * Routes each command by modGlobal.ComSettings.Type, which is looked up anew on every call, so a
 * changed type takes effect without a new clsCommun. Serial types pass through
 * ChosenSerialTransport and then SerialData, which checks the port; the IrDA library type goes
 * straight to its own transport. All instances share the serial port through g_portUsers, raised
 * in the constructor and lowered in the destructor.
 */
#include "clsCommun.h"

#include "IrDASocketSeam.h"
#include "clsIrDA.h"
#include "clsRS485.h"
#include "clsRadio.h"
#include "core/ErrorBox.h"
#include "core/GlobalState.h"

namespace {

constexpr int32_t kDataPosition = 21;

// The serial port is shared: the first front opens it, the last one to end closes it.
int g_portUsers = 0;

} // namespace

CommunTransports CommunTransports::Program() {
    CommunTransports transports;
    transports.IrDA = std::make_unique<clsIrDA>();
    transports.RS485 = std::make_unique<clsRS485>();
    transports.Radio = std::make_unique<clsRadio>();
    transports.SockIrDA = comm::MakeIrDASocketTransport();
    return transports;
}

clsCommun::clsCommun() : clsCommun(CommunTransports::Program()) {}

// A transport may be null: it is skipped here, and a command for it later gives an empty reply.
clsCommun::clsCommun(CommunTransports Transports) : transports_(std::move(Transports)) {
    for (comm::LoggerTransport* transport :
         {transports_.IrDA.get(), transports_.RS485.get(), transports_.Radio.get()})
        if (transport) {
            Relay(*transport);
            RelayCount(*transport);
        }
    // The IrDA library transport reports no search count.
    if (transports_.SockIrDA)
        Relay(*transports_.SockIrDA);
    // Counted even when the open below fails, because the destructor lowers the count in every
    // case. A later instance finds the port closed and tries again.
    ++g_portUsers;
    if (!com_.IsOpen())
        com_.ComOpen();
}

clsCommun::~clsCommun() {
    // With two instances alive the first to end takes the count from 2 to 1 and leaves the port
    // open; the second takes it to 0 and closes it.
    if (--g_portUsers == 0)
        com_.ComClose();
    // Closing an unbound library would bind it, and without it tell a user
    // who never chose infrared that it is missing.
    if (transports_.SockIrDA && transports_.SockIrDA->LibraryBound())
        transports_.SockIrDA->ClosePort();
}

bool clsCommun::SerialPortClosed() const {
    return modGlobal.ComSettings.Type != static_cast<int32_t>(ComType::ComTypeIrDASocket) && !com_.IsOpen();
}

int clsCommun::PortUsers() {
    return g_portUsers;
}

void clsCommun::RelayCount(comm::LoggerTransport& Transport) {
    Transport.ChangeGetLoggerArrayCount = [this](int16_t Count) {
        comm::Raise(ChangeGetLoggerArrayCount, Count);
    };
}

void clsCommun::Relay(comm::LoggerTransport& Transport) {
    // The handler keeps this, so the object must stay at its address while its transports live;
    // the deleted copy operations ensure that.
    Transport.ChangeWorkStatus = [this](const QString& Text, int32_t Status, uint8_t Percent) {
        comm::Raise(ChangeWorkStatus, Text, Status, Percent);
    };
}

std::string clsCommun::Data(const QString& ID, int32_t Cmd, int16_t ExpectedLen, const std::string& Param) {
    std::string reply;
    // The reply is declared outside the trapped block, so a command that throws leaves it empty.
    TrapAndContinue(kDataPosition, [&] {
        if (modGlobal.ComSettings.Type != static_cast<int32_t>(ComType::ComTypeIrDASocket)) {
            reply = SerialData(ChosenSerialTransport(), ID, Cmd, ExpectedLen, Param);
        } else if (transports_.SockIrDA) {
            transports_.SockIrDA->OpenPort();
            reply = transports_.SockIrDA->Command(ID, Cmd, ExpectedLen, Param);
        }
    });
    return reply;
}

void clsCommun::DumpChecked(bool Accepted) {
    if (comm::LoggerTransport* transport = ChosenSerialTransport())
        transport->DumpChecked(Accepted);
}

comm::LoggerTransport* clsCommun::ChosenSerialTransport() const {
    // The stored number is cast unchecked; a value outside the enumeration matches no case and
    // ends at the null return.
    switch (static_cast<ComType>(modGlobal.ComSettings.Type)) {
    case ComType::ComTypeIrAdapterRS232:
    case ComType::ComTypeLoggerRS232:
        return transports_.IrDA.get();
    case ComType::ComTypeRS485:
        return transports_.RS485.get();
    case ComType::ComTypeIrAdapterUSB:
        return transports_.Radio.get();
    case ComType::ComTypeIrDASocket:
        break;
    }
    return nullptr;
}

// A serial transport is asked only while the port is open and its last open succeeded.
std::string clsCommun::SerialData(comm::LoggerTransport* Transport, const QString& ID, int32_t Cmd,
                                  int16_t ExpectedLen, const std::string& Param) {
    // Both checks are needed: ComClose leaves PortOpen set, so the flag alone would let a command
    // through to a closed port.
    if (!Transport || !com_.IsOpen() || !modGlobal.ComSettings.PortOpen)
        return {};
    return Transport->Command(ID, Cmd, ExpectedLen, Param);
}
