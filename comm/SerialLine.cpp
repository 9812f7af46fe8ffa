/*
 * Offers the program's serial port as a SerialLine and through two setters for its control lines.
 * Apart from Device, every access runs through OnPort, which asks for the port anew each time and
 * hands a port error to clsCom::PortFailed. The one shared PortLine holds no state.
 */
#include "SerialLine.h"

#include "clsCom.h"
#include "core/SerialControl.h"

#include <utility>

namespace comm {
namespace {

// A transfer on a port that is gone or closed fails once, for every user of the line.
template <class Use> auto OnPort(Use&& use) -> decltype(use(mscComm())) {
    try {
        // mscComm is called inside the try, so an error in getting the port is caught too.
        return std::forward<Use>(use)(mscComm());
    } catch (const platform::SerialPortError&) {
        // PortFailed must leave by an exception, since no value is returned after it.
        clsCom::PortFailed();
    }
}

class PortLine final : public SerialLine {
public:
    int32_t OutBufferCount() override {
        return OnPort([](platform::SerialPort& port) { return port.OutBufferCount(); });
    }
    void DiscardInput() override {
        OnPort([](platform::SerialPort& port) { port.SetInBufferCount(0); });
    }
    void DiscardOutput() override {
        OnPort([](platform::SerialPort& port) { port.SetOutBufferCount(0); });
    }
    void Output(const std::string& Bytes) override {
        OnPort([&](platform::SerialPort& port) { port.Output(Bytes); });
    }
    std::string Input() override {
        return OnPort([](platform::SerialPort& port) { return port.Input(); });
    }
    QString Device() override { return mscComm().Device(); }
};

} // namespace

void SetProgramRts(bool On) {
    OnPort([On](platform::SerialPort& port) { port.SetRTSEnable(On); });
}

void SetProgramDtr(bool On) {
    OnPort([On](platform::SerialPort& port) { port.SetDTREnable(On); });
}

SerialLine& ProgramSerialLine() {
    static PortLine line;
    return line;
}

} // namespace comm
