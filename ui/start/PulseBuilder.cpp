// The start record of the pulse loggers (types 9.3 and 3.1).
#include "StartBuilders.h"

namespace start_builders {

// The type parameters stay as they were: the start sends the option byte alone.
void SetStartSettings_93(const StartInputs& inputs) {
    CommonStartSteps(inputs, 0);
}

} // namespace start_builders
