/*
 * Stores the factor, decimals and unit of a pulse logger, sets its counter, and reads the result
 * back into the record. Each step runs only when the one before it succeeded.
 */
#include "Calibration93.h"

#include "CalibrationWrite.h"
#include "CounterReads.h"
#include "StartSequence.h"
#include "clsLogger.h"
#include "comm/CommandTable.h"
#include "core/Conversions.h"


namespace logger {
namespace {

constexpr std::size_t kFactor = 0;
constexpr std::size_t kBlockDigits = 32; // the rest of the 16 bytes erased
constexpr uint16_t kCalibrationBlock = 0x0020;

} // namespace

bool WriteCalibration_93(clsLogger& Logger, int16_t Index, const QString&, ReplyResult& Reply) {
    Reply = int16_t{0};
    StartSequence s(Logger, Index);
    if (!s.Connect())
        return false;
    const LoggerRecord& r = s.Record();
    // A factor of 0.25 with 2 decimals becomes 00000019, then 02, three unit bytes and the CRC: 20
    // digits, which F fills up to 32.
    std::string block =
        WithCrc(ScaledHex8(CalValue(r, kFactor), r.Decimals) + Hex2(r.Decimals) + UnitHex3(r.Unit));
    block.resize(kBlockDigits, 'F');
    const std::string counter = ScaledHex8(r.CounterReading, r.Decimals);
    if (!s.Send(comm::Cmd::BF, block + Hex4(kCalibrationBlock)) || !s.Send(comm::Cmd::Calibrate, counter))
        return false;
    const bool done = CalibrateRead_93(Logger.Commun(), Index);
    Reply = done;
    return done;
}

} // namespace logger
