#include "CalibrationWrite.h"

#include "LoggerBytes.h"
#include "LoggerSearch.h"
#include "comm/clsCRC.h"
#include "core/Conversions.h"
#include "core/ErrorBox.h"

namespace logger {

std::string WithCrc(const std::string& Hex) {
    const std::optional<std::string> bytes = HexToStr(Hex);
    if (!bytes)
        throw RuntimeError(ErrorNumber::TypeMismatch, "Type mismatch");
    return Hex + StrToHex(clsCRC().GetCRC(*bytes));
}

bool ConfirmedBySearch(clsLogger& Logger, int16_t Index) {
    LoggerRecord& r = RecordAt(Index);
    r.State = LoggerState{0};
    const QString id = r.LoggerID;
    bool failed = false;
    return ScanLoggers(Logger, QStringLiteral("LgID") + id, failed) && !failed;
}

} // namespace logger
