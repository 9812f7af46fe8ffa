#pragma once

#include <QString>

#include <cstdint>
#include <string>

// The data path of the serial port that the serial transports poll: what they
// write and what they collect. The port's settings and control lines stay on
// mscComm(), which every transport and ApplyRadioComSettings share; tests put
// a scripted line in place of the device.
namespace comm {

class SerialLine {
public:
    virtual ~SerialLine() = default;
    // Bytes written and not yet sent.
    virtual int32_t OutBufferCount() = 0;
    virtual void DiscardInput() = 0;
    virtual void DiscardOutput() = 0;
    virtual void Output(const std::string& Bytes) = 0;
    // Every byte received so far, "" when none.
    virtual std::string Input() = 0;
    // The port device the line runs over, the same across closing and reopening.
    virtual QString Device() = 0;
};

// The line of the program's serial port.
SerialLine& ProgramSerialLine();
// Switch the RTS and the DTR line of the program's serial port; a port that
// fails here fails as it does on its line.
void SetProgramRts(bool On);
void SetProgramDtr(bool On);

} // namespace comm
