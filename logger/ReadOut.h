#pragma once

#include <QString>

#include <cstdint>
#include <string>

class clsLogger;

namespace logger {

// Reads the memory of the logger at Index into its dump file, checks and
// converts it and, unless NoFile applies to its type, writes its measurement
// file into AppMVLPath. True when all of that succeeded.
bool ReadOut(clsLogger& Logger, int16_t Index, bool NoFile);

// Writes the measurement file of the record at Index (its header and Image)
// under the record's ID and the time of now; on success sets the record's
// DataFile. On failure shows one message naming the file and the reason and
// leaves DataFile as it was.
bool WriteMeasurementFile(int16_t Index, const std::string& Image);

} // namespace logger
