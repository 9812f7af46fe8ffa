/*
 * Builds the dispatch tables that tie a logger type code to the functions that identify, start and
 * calibrate it. Read-out, the two reading-device operations and the text write are single
 * functions for all types, while the other three are maps in which a missing key means the type
 * lacks that operation. The search looks up Identify only after ApplyProfile has prepared the
 * record, so these reads may fill in what the profile reset.
 */
#include "LoggerRoutines.h"

#include "Calibration41.h"
#include "Calibration50.h"
#include "Calibration61.h"
#include "Calibration8x.h"
#include "Calibration90.h"
#include "Calibration93.h"
#include "CounterReads.h"
#include "PropertyReads.h"
#include "ReadDeviceOperations.h"
#include "ReadOut.h"
#include "SettingsReads.h"
#include "StartRoutines.h"
#include "TextWrite.h"
#include "clsLogger.h"
#include "core/LoggerTypes.h"

namespace {

// Adapts a read that wants only the communication object to the RecordRoutine signature. The
// function pointer is captured by value, so the returned routine stays valid after this call ends.
RecordRoutine Read(bool (*settingsRead)(clsCommun&, int16_t)) {
    return [settingsRead](clsLogger& Logger, int16_t Index) { return settingsRead(Logger.Commun(), Index); };
}

} // namespace

LoggerRoutines ProgramRoutines() {
    LoggerRoutines routines;
    routines.ReadOut = logger::ReadOut;
    routines.ReadDeviceData = logger::ReadDeviceData;
    routines.DeleteDeviceData = logger::DeleteDeviceData;
    routines.WriteText = logger::WriteText;
    // Types with the same memory layout share a read, as V52 and V53 do. V15, V30, V40, V42 and
    // V51 have no entry, so a profile that asks for a type read on one of them would leave the
    // logger unidentified.
    routines.Identify = {
        {LoggerType::V41, Read(logger::ReadSettings_41)},  {LoggerType::V43, Read(logger::PropertyRead_43)},
        {LoggerType::V45, Read(logger::PropertyRead_45)},
        {LoggerType::V50, Read(logger::ReadSettings_50)},  {LoggerType::V52, Read(logger::PropertyRead_52)},
        {LoggerType::V53, Read(logger::PropertyRead_52)},  {LoggerType::V61, Read(logger::ReadSettings_61)},
        {LoggerType::V62, Read(logger::PropertyRead_62)},  {LoggerType::V80, Read(logger::ReadSettings_80)},
        {LoggerType::V81, Read(logger::ReadSettings_81)},  {LoggerType::V82, Read(logger::ReadSettings_82)},
        {LoggerType::V83, Read(logger::ReadSettings_83)},  {LoggerType::V90, Read(logger::IdentifyRead_90)},
        {LoggerType::V93, Read(logger::CalibrateRead_93)}, {LoggerType::V31, Read(logger::CalibrateRead_93)},
    };
    // Each type that has an identifying read also has a start. Start_15 serves five types, so a
    // change to it reaches V15, V30, V40, V41 and V42 alike.
    routines.Start = {
        {LoggerType::V15, logger::Start_15}, {LoggerType::V30, logger::Start_15},
        {LoggerType::V40, logger::Start_15}, {LoggerType::V41, logger::Start_15},
        {LoggerType::V42, logger::Start_15}, {LoggerType::V43, logger::Start_43},
        {LoggerType::V45, logger::Start_45}, {LoggerType::V50, logger::Start_50},
        {LoggerType::V51, logger::Start_51}, {LoggerType::V52, logger::Start_52},
        {LoggerType::V53, logger::Start_52}, {LoggerType::V61, logger::Start_61},
        {LoggerType::V62, logger::Start_62}, {LoggerType::V80, logger::Start_80},
        {LoggerType::V81, logger::Start_81}, {LoggerType::V82, logger::Start_82},
        {LoggerType::V83, logger::Start_83}, {LoggerType::V90, logger::Start_90},
        {LoggerType::V93, logger::Start_93}, {LoggerType::V31, logger::Start_93},
    };
    // The narrowest of the three maps: V31 shares its read and its start with V93 but has no
    // calibration entry.
    routines.Calibrate = {{LoggerType::V41, logger::WriteCalibration_41},
                          {LoggerType::V50, logger::WriteCalibration_50},
                          {LoggerType::V61, logger::WriteCalibration_61},
                          {LoggerType::V62, logger::WriteCalibration_62},
                          {LoggerType::V80, logger::WriteCalibration_80},
                          {LoggerType::V81, logger::WriteCalibration_81},
                          {LoggerType::V82, logger::WriteCalibration_82},
                          {LoggerType::V83, logger::WriteCalibration_83},
                          {LoggerType::V90, logger::WriteCalibration_90},
                          {LoggerType::V93, logger::WriteCalibration_93}};
    return routines;
}
