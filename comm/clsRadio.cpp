#include "clsRadio.h"

#include "RadioComSettings.h"
#include "SerialLine.h"
#include "clsIrDA.h"
#include "core/Conversions.h"
#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "core/SerialControl.h"
#include "core/Waits.h"

using namespace comm;
using namespace Qt::StringLiterals;

namespace {

constexpr int32_t kPollMs = 10;
constexpr int kSearchPairGapTicks = 2;
const QString kFastSettings = u"115200,n,8,1"_s;
const QString kSlowSettings = u"9600,n,8,1"_s;
const QString kFastRate = u"115200"_s;

SerialTraits RadioTraits() {
    SerialTraits traits = clsIrDA::Traits();
    traits.Transport = Transport::UsbInfrared;
    traits.SearchPeriodMs = 20;
    return traits;
}

// The settings a logger answered at go with its ID: into the table that new
// records take them from, and into the records the logger already has.
void KeepSettings(const QString& LoggerID, const QString& Settings) {
    modGlobal.RadioComSettings[LoggerID] = Settings;
    const int16_t last = GetLastLoggerIndex();
    for (int16_t i = 0; i <= last; ++i) {
        LoggerRecord& record = modGlobal.Loggers[static_cast<size_t>(i)];
        if (record.LoggerID == LoggerID)
            record.RadioSettings = Settings;
    }
}

} // namespace

clsRadio::clsRadio(SerialLine& Line) : SerialTransport(Line, clsIrDA::Table(), RadioTraits()) {}

void clsRadio::Prepare(const QString& ID) {
    currentSettings_ = ApplyRadioComSettings(ID);
    rateFactor_ = currentSettings_.contains(kFastRate) ? 2 : 1;
}

int32_t clsRadio::Period(int32_t PeriodMs) const {
    return PeriodMs / rateFactor_;
}

void clsRadio::BeginSearch() {
    SerialTransport::BeginSearch();
    searchWaitTicks_ = 0;
}

// Every write switches the port to the other rate; what came at the old one is dropped.
bool clsRadio::SearchPoll(bool Due, const std::string& Frame1, const std::string& Frame2) {
    if (Due) {
        platform::SerialPort& port = mscComm();
        const bool toFast = port.Settings() == kSlowSettings;
        SetProgramDtr(!toFast);
        port.SetSettings(toFast ? kFastSettings : kSlowSettings);
        searchWaitTicks_ = toFast ? 1 : 2;
        Line().Output(Frame1);
        WaitTicks(kSearchPairGapTicks);
        Line().Output(Frame2);
    }
    WaitTicks(searchWaitTicks_);
    counter_ += kPollMs;
    return Due;
}

bool clsRadio::RecordAccepted(std::string_view Record) {
    KeepSettings(QString::fromStdString(StrToHex(Record.substr(0, kIdBytes))), mscComm().Settings());
    return true;
}
