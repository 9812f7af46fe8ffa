#include "ReadDeviceOperations.h"

#include "LoggerBytes.h"
#include "clsLogger.h"
#include "core/ErrorBox.h"

namespace logger {
namespace {

constexpr int32_t kReadDevicePosition = 89;

} // namespace

bool ReadDeviceData(clsLogger& Logger, int16_t Index) {
    return TrapOr(kReadDevicePosition, false, [&] {
        clsReadDevice& device = Logger.ReadDevice();
        if (!device.GetLoggerList(Index))
            return false;
        if (RecordAt(Index).State == LoggerState::StateNoData)
            return true;
        return device.ReadLoggerData(Index);
    });
}

// A list that names no data set (also one of the wrong length) deletes nothing:
// slots it does not name may hold data sets that were never read.
bool DeleteDeviceData(clsLogger& Logger, int16_t Index) {
    return TrapOr(kReadDevicePosition, false, [&] {
        clsReadDevice& device = Logger.ReadDevice();
        if (!device.GetLoggerList(Index))
            return false;
        if (RecordAt(Index).State == LoggerState::StateNoData)
            return true;
        return device.DeleteData(Index);
    });
}

} // namespace logger
