#pragma once

#include "StartBuilders.h"

// The builders of the two-channel types: the four limits X upper, X lower,
// Y upper, Y lower as regional decimal texts joined by Tab, the threshold
// bit of the two-channel switch, and bits for the channels off.
namespace start_builders {

// 5.1 to 5.3: bit 2 when X is unticked, bit 4 when Y is.
void SetStartSettings_51(const StartInputs& inputs);
// 6.1: bit 4 when only X is ticked, bit 2 when only Y is.
void SetStartSettings_61(const StartInputs& inputs);
// 6.2: as 5.1.
void SetStartSettings_62(const StartInputs& inputs);

} // namespace start_builders
