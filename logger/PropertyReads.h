#pragma once

#include "LoggerReply.h"

#include <QString>

#include <cstdint>

class clsCommun;
class clsLogger;

// The settings blocks that the search reads from loggers whose start writes
// them, into the record at Index.
namespace logger {

// Type 4.3: the two thresholds and the reference at 0x28 into CalValues (0 to
// 2), or 10, 20 and 0 without the block's marker. False when no good reply
// came; CalValues then stays as it was.
bool PropertyRead_43(clsCommun& Commun, int16_t Index);

// Type 4.5: the free text from 0x30 up to its first 0xFF into ChargeText, a
// block at a time, at most up to the sample stream at 0x400. False, and
// ChargeText unchanged, when a block gave no good reply.
bool PropertyRead_45(clsCommun& Commun, int16_t Index);

// Types 5.2 and 5.3 (PropertyRead_52) and 6.2 (PropertyRead_62): the name
// at 0x10, then the limit block at 0x28 into CalValues (0) lower and (1)
// upper limit of the first quantity, (2) and (3) of the second. The type's
// default limits stay where a block gives no good reply (False); the name
// read stays when only the limit block fails.
bool PropertyRead_52(clsCommun& Commun, int16_t Index);
bool PropertyRead_62(clsCommun& Commun, int16_t Index);

// The 6.2 logger calibrates itself on CmdCalibrate. Reply 0; True when it answered.
bool WriteCalibration_62(clsLogger& Logger, int16_t Index, const QString& Text, ReplyResult& Reply);

} // namespace logger
