/*
 * Makes a new clsSockIrDA per call, shown only through its interface.
 */
#include "IrDASocketSeam.h"

#include "clsSockIrDA.h"

namespace comm {

std::unique_ptr<IrDASocketTransport> MakeIrDASocketTransport() {
    return std::make_unique<clsSockIrDA>();
}

} // namespace comm
