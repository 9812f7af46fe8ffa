#pragma once

#include <cstdint>

class clsCommun;

// The settings and calibration areas that loggers keep below their
// measurement data, read into the record at Index after the search has
// identified the logger.
namespace logger {

bool ReadSettings_41(clsCommun& Commun, int16_t Index);
bool ReadSettings_50(clsCommun& Commun, int16_t Index);
bool ReadSettings_61(clsCommun& Commun, int16_t Index);
bool ReadSettings_80(clsCommun& Commun, int16_t Index);
bool ReadSettings_81(clsCommun& Commun, int16_t Index);
bool ReadSettings_82(clsCommun& Commun, int16_t Index);
bool ReadSettings_83(clsCommun& Commun, int16_t Index);

} // namespace logger
