#pragma once

#include <cstdint>

class clsLogger;

// The start routines, one per logger type: each programs the logger at
// Index for a new recording as the start record describes it, or switches
// it off when the record asks for that. True when the logger acknowledged the
// last command of its sequence. A start record that cannot be turned into
// the logger's bytes raises a run-time error.
namespace logger {

bool Start_15(clsLogger& Logger, int16_t Index); // also 3.0 and 4.0 to 4.2
bool Start_43(clsLogger& Logger, int16_t Index);
bool Start_45(clsLogger& Logger, int16_t Index);
bool Start_50(clsLogger& Logger, int16_t Index);
bool Start_51(clsLogger& Logger, int16_t Index);
bool Start_52(clsLogger& Logger, int16_t Index); // also 5.3
bool Start_62(clsLogger& Logger, int16_t Index);

bool Start_80(clsLogger& Logger, int16_t Index);
bool Start_81(clsLogger& Logger, int16_t Index);
bool Start_82(clsLogger& Logger, int16_t Index);
bool Start_83(clsLogger& Logger, int16_t Index);

bool Start_61(clsLogger& Logger, int16_t Index);
// Starts, then reads the logger back through the search's 9.0 read.
bool Start_90(clsLogger& Logger, int16_t Index);
bool Start_93(clsLogger& Logger, int16_t Index); // also 3.1

} // namespace logger
