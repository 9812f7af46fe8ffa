#include "Calibration93.h"

#include "CalibrationWrite.h"
#include "CounterReads.h"
#include "StartSequence.h"
#include "clsLogger.h"
#include "comm/CommandTable.h"
#include "core/Conversions.h"
#include "core/Rounding.h"
#include "core/Windows1252.h"

#include <cmath>

namespace logger {
namespace {

constexpr std::size_t kFactor = 0;
constexpr std::size_t kUnitBytes = 3;
constexpr std::size_t kBlockDigits = 32; // the rest of the 16 bytes erased
constexpr uint16_t kCalibrationBlock = 0x0020;

// Value times 10 to the power of the decimals as the logger's 32-bit number;
// from 2^31 on it cannot be formed.
std::string Scaled(double Value, int32_t Decimals) {
    return Hex8(Checked32(RoundHalfToEven(Value * std::pow(10.0, Decimals))));
}

std::string UnitHex(const QString& Unit) {
    std::string unit = ToWindows1252(Unit.left(kUnitBytes));
    unit.resize(kUnitBytes, ' ');
    return StrToHex(unit);
}

} // namespace

bool WriteCalibration_93(clsLogger& Logger, int16_t Index, const QString&, ReplyResult& Reply) {
    Reply = int16_t{0};
    StartSequence s(Logger, Index);
    if (!s.Connect())
        return false;
    const LoggerRecord& r = s.Record();
    std::string block =
        WithCrc(Scaled(CalValue(r, kFactor), r.Decimals) + Hex2(r.Decimals) + UnitHex(r.Unit));
    block.resize(kBlockDigits, 'F');
    const std::string counter = Scaled(r.CounterReading, r.Decimals);
    if (!s.Send(comm::Cmd::BF, block + Hex4(kCalibrationBlock)) || !s.Send(comm::Cmd::Calibrate, counter))
        return false;
    const bool done = CalibrateRead_93(Logger.Commun(), Index);
    Reply = done;
    return done;
}

} // namespace logger
