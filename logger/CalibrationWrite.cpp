/*
 * Turns calibration values into the hex fields of a logger's memory blocks, and checks by a search
 * that the logger still answers after a write.
 */
#include "CalibrationWrite.h"

#include "LoggerBytes.h"
#include "LoggerSearch.h"
#include "StartSequence.h"
#include "comm/clsCRC.h"
#include "core/Conversions.h"
#include "core/ErrorBox.h"
#include "core/Rounding.h"
#include "core/Windows1252.h"

#include <cmath>

namespace logger {
namespace {

constexpr qsizetype kUnitChars = 3;

} // namespace

std::string WithCrc(const std::string& Hex) {
    const std::optional<std::string> bytes = HexToStr(Hex);
    if (!bytes)
        throw RuntimeError(ErrorNumber::TypeMismatch, "Type mismatch");
    return Hex + StrToHex(clsCRC().GetCRC(*bytes));
}

std::string ScaledHex8(double Value, int32_t Decimals) {
    // 1.25 with 1 decimal gives 12.5, which rounds to the even 12 and is written as 0000000C.
    return Hex8(Checked32(RoundHalfToEven(std::pow(10.0, Decimals) * Value)));
}

std::string UnitHex3(const QString& Unit) {
    std::string bytes = ToWindows1252(Unit.left(kUnitChars));
    // A shorter unit is filled up, so m becomes 6D2020 and the field keeps its six digits.
    bytes.resize(kUnitChars, ' ');
    return StrToHex(bytes);
}

bool ConfirmedBySearch(clsLogger& Logger, int16_t Index) {
    LoggerRecord& r = RecordAt(Index);
    r.State = LoggerState{0};
    const QString id = r.LoggerID;
    bool failed = false;
    return ScanLoggers(Logger, QStringLiteral("LgID") + id, failed) && !failed;
}

} // namespace logger
