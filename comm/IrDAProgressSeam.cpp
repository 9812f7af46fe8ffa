/*
 * Keeps one progress seam for the whole process, built at its first use.
 */
#include "IrDAProgressSeam.h"

namespace comm {

IrDAProgressSeam& IrDAProgress() {
    static IrDAProgressSeam seam;
    return seam;
}

intptr_t IrDAProgressWindow() {
    return IrDAProgress().Window ? IrDAProgress().Window() : 0;
}

} // namespace comm
