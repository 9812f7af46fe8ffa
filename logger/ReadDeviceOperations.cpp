#include "ReadDeviceOperations.h"

#include "clsLogger.h"
#include "core/ErrorBox.h"

namespace logger {
namespace {

constexpr int32_t kReadDevicePosition = 89;

// Reads the device's list, then acts on its data sets; a list that names none
// leaves the device alone. What the list named is asked of the device, not
// read from the record's State, which the job loop and the search set too.
template <class Action> bool OnListedDataSets(clsLogger& Logger, int16_t Index, Action&& Act) {
    return TrapOr(kReadDevicePosition, false, [&] {
        clsReadDevice& device = Logger.ReadDevice();
        if (!device.GetLoggerList(Index))
            return false;
        if (!device.ListNamesData())
            return true;
        return Act(device);
    });
}

} // namespace

// List lines that name no readable data set are told once, after the read.
bool ReadDeviceData(clsLogger& Logger, int16_t Index) {
    const bool read = OnListedDataSets(
        Logger, Index, [&](clsReadDevice& device) { return device.ReadLoggerData(Index); });
    Logger.ReadDevice().TellUnreadableLines();
    return read;
}

bool DeleteDeviceData(clsLogger& Logger, int16_t Index) {
    return OnListedDataSets(Logger, Index, [&](clsReadDevice& device) { return device.DeleteData(Index); });
}

} // namespace logger
