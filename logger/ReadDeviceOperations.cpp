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

bool DeleteDeviceData(clsLogger& Logger, int16_t Index) {
    return TrapOr(kReadDevicePosition, false, [&] {
        clsReadDevice& device = Logger.ReadDevice();
        return device.GetLoggerList(Index) && device.DeleteData(Index);
    });
}

} // namespace logger
