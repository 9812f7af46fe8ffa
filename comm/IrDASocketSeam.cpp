#include "IrDASocketSeam.h"

namespace comm {
namespace {

// Stands in until the IrDA library transport is built: every command gets an empty reply.
class NoIrDASocketTransport final : public IrDASocketTransport {
public:
    std::string Command(const QString&, int32_t, int16_t, const std::string&) override { return {}; }
    void OpenPort() override {}
    void ClosePort() override {}
};

} // namespace

std::unique_ptr<IrDASocketTransport> MakeIrDASocketTransport() { return std::make_unique<NoIrDASocketTransport>(); }

} // namespace comm
