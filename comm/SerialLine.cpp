#include "SerialLine.h"

#include "core/SerialControl.h"

namespace comm {
namespace {

class PortLine final : public SerialLine {
public:
    int32_t OutBufferCount() override { return mscComm().OutBufferCount(); }
    void DiscardInput() override { mscComm().SetInBufferCount(0); }
    void DiscardOutput() override { mscComm().SetOutBufferCount(0); }
    void Output(const std::string& Bytes) override { mscComm().Output(Bytes); }
    std::string Input() override { return mscComm().Input(); }
    QString Device() override { return mscComm().Device(); }
};

} // namespace

SerialLine& ProgramSerialLine() {
    static PortLine line;
    return line;
}

} // namespace comm
