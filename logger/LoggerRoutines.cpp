#include "LoggerRoutines.h"

#include "PropertyReads.h"
#include "ReadDeviceOperations.h"
#include "ReadOut.h"
#include "SettingsReads.h"
#include "clsLogger.h"
#include "core/LoggerTypes.h"

namespace {

RecordRoutine Read(bool (*settingsRead)(clsCommun&, int16_t)) {
    return [settingsRead](clsLogger& Logger, int16_t Index) { return settingsRead(Logger.Commun(), Index); };
}

} // namespace

LoggerRoutines ProgramRoutines() {
    LoggerRoutines routines;
    routines.ReadOut = logger::ReadOut;
    routines.ReadDeviceData = logger::ReadDeviceData;
    routines.DeleteDeviceData = logger::DeleteDeviceData;
    routines.Identify = {
        {LoggerType::V41, Read(logger::ReadSettings_41)}, {LoggerType::V43, Read(logger::PropertyRead_43)}, {LoggerType::V50, Read(logger::ReadSettings_50)},
        {LoggerType::V61, Read(logger::ReadSettings_61)}, {LoggerType::V80, Read(logger::ReadSettings_80)},
        {LoggerType::V81, Read(logger::ReadSettings_81)}, {LoggerType::V82, Read(logger::ReadSettings_82)},
        {LoggerType::V83, Read(logger::ReadSettings_83)},
    };
    return routines;
}
