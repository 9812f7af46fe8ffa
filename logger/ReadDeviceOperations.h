#pragma once

#include <cstdint>

class clsLogger;

// The jobs of a reading-device record (type 24): its read-out fetches every
// data set of the device into measurement files, its start deletes them in the
// device. Both first ask the device for its list of data sets.
namespace logger {

// True when the list came and either held no data set (the record gets State
// 7, nothing is read) or every data set was read into its file.
bool ReadDeviceData(clsLogger& Logger, int16_t Index);
// True when the list came and every data set it named was deleted: only those
// read into files since they were listed are, and the device confirmed each.
bool DeleteDeviceData(clsLogger& Logger, int16_t Index);

} // namespace logger
