#pragma once

#include "data/ConvProgress.h"

#include <cstdint>
#include <string>

// Turns the memory image of a logger (its memory from address 0, one character
// per byte) into the series of its record in Loggers, one converter per
// logger type. A converter answers False when it refuses the image; True with
// State 4 (switched off) or 7 (no data) when there is nothing to show; True
// otherwise. It shows no message (5.2, 5.3 and 6.2 excepted) and keeps the
// caller's image unchanged.
// FromMvl: the image is the text form of an older raw data file (MvlSample).
class clsConv {
public:
    // Text, Status, Percent: the progress of a conversion, with Status 16.
    WorkStatusHandler ChangeWorkStatus;

    bool Conv_15(int16_t Index, const std::string& Image, bool FromMvl);
    bool Conv_30(int16_t Index, const std::string& Image, bool FromMvl);
    bool Conv_40(int16_t Index, const std::string& Image, bool FromMvl);
    bool Conv_43(int16_t Index, const std::string& Image);
    bool Conv_45(int16_t Index, const std::string& Image);
    // CalibrationRead: the raw readings of a calibration read-out, no file.
    bool Conv_50(int16_t Index, const std::string& Image, bool FromMvl, bool CalibrationRead);
    bool Conv_51(int16_t Index, const std::string& Image);
    // CalibrationRead: the raw counts of a calibration read-out, stamped from
    // a day before now. Type 6.1 has no raw data file: FromMvl is refused.
    bool Conv_61(int16_t Index, const std::string& Image, bool FromMvl, bool& CalibrationRead);
    // Types 5.2 and 5.3, and 6.2: a refused image is told with "Error found".
    bool Conv_52(int16_t Index, const std::string& Image);
    bool Conv_62(int16_t Index, const std::string& Image);
    // Type 8.0 has no raw data file: FromMvl is refused.
    bool Conv_80(int16_t Index, const std::string& Image, bool FromMvl);
    bool Conv_81(int16_t Index, const std::string& Image);
    bool Conv_82(int16_t Index, const std::string& Image);
    // Reads Threshold.MiddleValue (the activity limit) and MaxValue (its level).
    bool Conv_83(int16_t Index, const std::string& Image);
    // Type 9.0: the ignition as a 0/5 step curve, each point with its event's
    // index in Series.IntValues, and the events with their km readings.
    bool Conv_90(int16_t Index, const std::string& Image);
    // Types 9.3 and 3.1; also sets CounterReading, even without a sample.
    bool Conv_93(int16_t Index, const std::string& Image);
};
