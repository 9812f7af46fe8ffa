#pragma once

#include "core/LoggerRecord.h"

#include <optional>
#include <string_view>

// The live-value reply of each logger type in engineering units, with the
// calibration values of the logger's record applied. Pure arithmetic: bytes
// are counted from 1 as the reply carries them (ID, reply code, payload from
// byte 5); a reply too short for a field raises the run-time error. No value
// (nullopt) where the record's calibration would divide by zero.
namespace online {

struct TwoValues {
    double First = 0.0;
    double Second = 0.0;
};

// The marker values of 5.2 and 5.3 for a sensor word that carries no reading.
constexpr double kNoHumidity = 110.0;
constexpr double kNoTemperature = 150.0;

double DecodeOnlineValue_30(std::string_view Reply, const LoggerRecord& Record);
// 4.0 to 4.2, with the temperature offset.
double DecodeOnlineValue_40(std::string_view Reply, const LoggerRecord& Record);
double DecodeOnlineValue_43(std::string_view Reply, const LoggerRecord& Record);
double DecodeOnlineValue_45(std::string_view Reply, const LoggerRecord& Record);
double DecodeOnlineValue_50(std::string_view Reply, const LoggerRecord& Record);
// Humidity and temperature.
TwoValues DecodeOnlineValue_51(std::string_view Reply);
// 5.2 and 5.3: humidity and temperature, or their markers.
TwoValues DecodeOnlineValue_52(std::string_view Reply);
// The X and Y axes.
std::optional<TwoValues> DecodeOnlineValue_61(std::string_view Reply, const LoggerRecord& Record);
// Temperature and acceleration.
TwoValues DecodeOnlineValue_62(std::string_view Reply);
double DecodeOnlineValue_80(std::string_view Reply, const LoggerRecord& Record);
std::optional<double> DecodeOnlineValue_81(std::string_view Reply, const LoggerRecord& Record);
std::optional<double> DecodeOnlineValue_82(std::string_view Reply, const LoggerRecord& Record);
std::optional<double> DecodeOnlineValue_83(std::string_view Reply, const LoggerRecord& Record);
// The km reading, also kept as the record's current reading (CalValues(3)) where the record has one.
double DecodeOnlineValue_90(std::string_view Reply, LoggerRecord& Record);
// Revolutions and operating hours.
TwoValues DecodeOnlineValue_91(std::string_view Reply);
TwoValues DecodeOnlineValue_31(std::string_view Reply);
// Both counts times the pulse factor.
TwoValues DecodeOnlineValue_93(std::string_view Reply, const LoggerRecord& Record);

} // namespace online
