#pragma once

#include "LoggerTransport.h"

#include <memory>

// The transport of type 4 (the IrDA library) that each transport front makes
// for itself.
namespace comm {

std::unique_ptr<IrDASocketTransport> MakeIrDASocketTransport();

} // namespace comm
