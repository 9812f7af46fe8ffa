#pragma once

#include "core/LoggerRecord.h"

#include <QString>

#include <cstdint>
#include <string_view>

// The settings blocks that a measurement file's memory image carries: each
// parser checks its type's block (CRC and markers) and decodes calibration
// values, decimals and unit into the record. False refuses the file. A block
// that the image ends inside is read as far as the image goes and fails its
// check; no parser reads past the image or shows a message.
namespace FileSettings {

using Parser = bool (*)(LoggerRecord& record, std::string_view image);

bool FileSettings_40(LoggerRecord& record, std::string_view image); // 4.0 to 4.2
bool PropertyRead_43(LoggerRecord& record, std::string_view image);
bool FileSettings_50(LoggerRecord& record, std::string_view image);
bool FileSettings_61(LoggerRecord& record, std::string_view image);
bool FileSettings_80(LoggerRecord& record, std::string_view image);
bool FileSettings_81(LoggerRecord& record, std::string_view image); // 8.1 and 8.3
bool FileSettings_82(LoggerRecord& record, std::string_view image);
bool FileSettings_90(LoggerRecord& record, std::string_view image);
bool FileSettings_93(LoggerRecord& record, std::string_view image); // 9.3 and 3.1

// "0" for no decimals, else "0." and one zero per decimal.
QString NumberFormatOf(int32_t decimals);

} // namespace FileSettings
