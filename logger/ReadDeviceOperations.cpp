#include "ReadDeviceOperations.h"

#include "LoggerBytes.h"
#include "clsLogger.h"
#include "core/ErrorBox.h"

namespace logger {
namespace {

constexpr int32_t kReadDevicePosition = 89;

// The operation's result; False when it broke off with an error, which the error box shows.
template <class Body>
bool Trapped(Body&& body) {
    bool result = false;
    TrapAndContinue(kReadDevicePosition, [&] { result = body(); });
    return result;
}

} // namespace

bool ReadDeviceData(clsLogger& Logger, int16_t Index) {
    return Trapped([&] {
        clsReadDevice& device = Logger.ReadDevice();
        if (!device.GetLoggerList(Index))
            return false;
        if (RecordAt(Index).State == LoggerState::StateNoData)
            return true;
        return device.ReadLoggerData(Index);
    });
}

bool DeleteDeviceData(clsLogger& Logger, int16_t Index) {
    return Trapped([&] {
        clsReadDevice& device = Logger.ReadDevice();
        return device.GetLoggerList(Index) && device.DeleteData(Index);
    });
}

} // namespace logger
