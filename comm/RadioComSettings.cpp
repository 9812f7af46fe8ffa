/*
 * Moves the shared serial port to one logger's radio settings before a command, with the general
 * port settings as fallback.
 */
#include "RadioComSettings.h"

#include "SerialLine.h"
#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "core/SerialControl.h"
#include "core/Waits.h"

using namespace Qt::StringLiterals;

namespace {

const QString kFastSettings = u"115200,n,8,1"_s;

bool TrySettings(platform::SerialPort& port, const QString& settings) {
    try {
        port.SetSettings(settings);
        return true;
    } catch (const platform::SerialPortError&) {
        return false;
    }
}

} // namespace

QString ApplyRadioComSettings(const QString& ID) {
    platform::SerialPort& port = mscComm();
    const int16_t last = GetLastLoggerIndex();
    for (int16_t i = 0; i <= last; ++i) {
        const LoggerRecord& record = modGlobal.Loggers[static_cast<size_t>(i)];
        if (record.LoggerID != ID)
            continue;
        // A refusal shows as an exception, which TrySettings turns into false. The second result
        // is not used.
        if (!TrySettings(port, record.RadioSettings))
            TrySettings(port, modGlobal.ComSettings.Settings);
        break;
    }
    // Asks the port and not the record, whose settings may have been refused.
    comm::SetProgramDtr(port.Settings() != kFastSettings);
    WaitTicks(1);
    return port.Settings();
}
