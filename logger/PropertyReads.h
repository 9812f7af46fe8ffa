#pragma once

#include <cstdint>

class clsCommun;

// The settings blocks that the search reads from loggers whose start writes
// them, into the record at Index.
namespace logger {

// Type 4.3: the two thresholds and the reference at 0x28 into CalValues (0 to
// 2), or 10, 20 and 0 without the block's marker. False when no good reply
// came; CalValues then stays as it was.
bool PropertyRead_43(clsCommun& Commun, int16_t Index);

} // namespace logger
