/*
 * Runs a search and turns its answer, a string of 9-byte identity records, into entries of the
 * shared logger table. ScanLoggers sends the request through SearchList and hands each parsed
 * identity to TakeIdentity, which finds or adds the record, applies the defaults of its type, runs
 * the identifying reads and then asks for the battery. A logger that fails these reads is marked
 * red and the scan goes on; a pending calibration or an exception ends it.
 */
#include "LoggerSearch.h"

#include "ExtraInfo.h"
#include "LoggerBytes.h"
#include "StatusRead.h"
#include "TypeProfiles.h"
#include "clsLogger.h"
#include "comm/CommandTable.h"
#include "comm/IdentityRecord.h"
#include "core/ErrorBox.h"
#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "core/ZoomTable.h"
#include "platform/MessageBox.h"

#include <exception>

namespace logger {
namespace {

constexpr int32_t kSearchPosition = 39;
constexpr std::size_t kIdentityBytes = 9;
constexpr int16_t kBatteryReplyLength = 7;
constexpr std::size_t kBatteryOffset = 4;
// Stored when the battery reply is too short; a reply byte of 0xFF gives the same value.
constexpr int16_t kNoBattery = 255;
constexpr qsizetype kPrefixLength = 4;
const QString kStatusFailureText = QStringLiteral("fehler");

// The first four characters choose the request and the rest is its argument: "LgID1234" asks for
// logger "1234". With another prefix nothing is sent and the empty list makes the scan find
// nothing.
std::string SearchList(clsCommun& commun, const QString& text) {
    const QString prefix = text.left(kPrefixLength);
    const QString rest = text.mid(kPrefixLength);
    if (prefix.compare(QLatin1String("LgCo"), Qt::CaseInsensitive) == 0)
        return commun.Data(rest, comm::Cmd::Search, kIdentityReplyLength, "");
    if (prefix.compare(QLatin1String("LgID"), Qt::CaseInsensitive) != 0)
        return {};
    // The wanted logger is addressed only once some logger has answered the search.
    if (commun.Data(QStringLiteral("1"), comm::Cmd::Search, kIdentityReplyLength, "").empty())
        return {};
    return commun.Data(rest, comm::Cmd::Connect, kIdentityReplyLength, "");
}

// ID and source must both match, so a logger known from another source gets a separate record for
// the search.
int16_t FindOrAddSearched(const QString& id) {
    const int16_t last = GetLastLoggerIndex();
    for (int16_t i = 0; i <= last; ++i) {
        const LoggerRecord& r = modGlobal.Loggers[static_cast<std::size_t>(i)];
        if (r.LoggerID == id && r.Source == RecordSource::SourceSearch)
            return i;
    }
    return AddLogger(id);
}

void ApplyProfile(LoggerRecord& r, const TypeProfile& p, const comm::IdentityRecord& identity) {
    if (p.DataStart)
        r.DataStart = *p.DataStart;
    if (p.NumberFormat)
        r.NumberFormat = *p.NumberFormat;
    // An unset UnitId keeps the record's unit, while kNoUnit clears it.
    if (p.UnitId)
        r.Unit = *p.UnitId == kNoUnit ? QString() : LangText(*p.UnitId);
    if (p.Decimals)
        r.Decimals = *p.Decimals;
    // Unlike the optional settings, this array is rebuilt at each search. CalValuesUpper is the
    // highest index, not the count: 3 gives four zeros.
    r.CalValues.assign(static_cast<std::size_t>(p.CalValuesUpper) + 1, 0.0);
    if (p.CalFirstIsOne)
        r.CalValues[0] = 1;
    if (p.SetsEndMarker)
        r.EndMarker = identity.EndMarker();
    if (p.ReadingDevice)
        r.State = LoggerState::StateFound;
}

bool TypeRead(clsLogger& logger, int16_t index, float type) {
    const RecordRoutine* read = logger.IdentifyRoutine(type);
    return read && (*read)(logger, index);
}

// True means identified. A profile without reads succeeds at once; StatusThenType needs both
// reads, and a failed status read keeps the type read from being sent.
bool RunIdentifyReads(clsLogger& logger, int16_t index, const TypeProfile& p, float type) {
    switch (p.Reads) {
    case IdentifyReads::None:
        return true;
    case IdentifyReads::TypeOnly:
        return TypeRead(logger, index, type);
    case IdentifyReads::Status:
    case IdentifyReads::StatusThenType:
        break;
    }
    if (!ReadStatus(logger.Commun(), index)) {
        if (p.StatusFailureMessage)
            platform::ShowMessageBox(kStatusFailureText, platform::MsgBoxStyle::OkOnly, modGlobal.AppTitle);
        return false;
    }
    return p.Reads == IdentifyReads::Status || TypeRead(logger, index, type);
}

void ReadBattery(clsCommun& commun, LoggerRecord& r) {
    const std::string reply = commun.Data(r.LoggerID, comm::Cmd::B6, kBatteryReplyLength, "");
    // Asks for at least six bytes although only the fifth is used.
    r.Battery = reply.size() > kBatteryOffset + 1 ? ByteAt(reply, kBatteryOffset) : kNoBattery;
}

// One identity record: the record refreshed and the logger identified. False
// when the scan must stop here (a calibration is pending on this record).
bool TakeIdentity(clsLogger& logger, const comm::IdentityRecord& identity, bool& failed) {
    const int16_t index = FindOrAddSearched(QString::fromStdString(identity.LoggerID));
    LoggerRecord* r = &RecordAt(index);
    // Tested before any field is written, so the waiting calibration finds its record as it was.
    if (r->Job == LoggerJob::JobCalibrate)
        return false;
    if (modGlobal.ShowAdditionalInfo && r->InfoSupported)
        r->AdditionalInfo = ReadExtraInfo(logger.Commun(), index);
    // Otherwise only a State of 0 becomes found, so one set by earlier work survives the search.
    // ApplyProfile below still overrides either for a reading device.
    if (identity.SwitchedOff())
        r->State = LoggerState::StateSwitchedOff;
    else if (r->State == LoggerState{0})
        r->State = LoggerState::StateFound;
    r->MemorySize = identity.MemorySize;
    r->Source = RecordSource::SourceSearch;
    const float type = identity.TypeCode();
    r->LoggerVersion = type;
    r->StatusFlags = {0, 0, 0};
    const int32_t zoom = FindZoomIndex(QString(), type);
    r->ZoomPercent = zoom >= 0 ? modGlobal.ZoomTable[static_cast<std::size_t>(zoom)].Zoom : 0;
    const TypeProfile& profile = ProfileOf(type);
    // Has to come before the identifying reads: it resets CalValues, and run later it would wipe
    // the limits and calibration they have just stored.
    ApplyProfile(*r, profile, identity);
    const bool identified = RunIdentifyReads(logger, index, profile, type);
    // The reads reach the table by index themselves, so the pointer taken before them is not
    // relied on.
    r = &RecordAt(index);
    if (identified) {
        ReadBattery(logger.Commun(), *r);
        r->StatusColor = LoggerColor::WindowText;
    } else {
        r->StatusColor = LoggerColor::Red;
        failed = true;
    }
    return true;
}

} // namespace

bool ScanLoggers(clsLogger& Logger, const QString& SearchText, bool& Failed) {
    Failed = false;
    modGlobal.CancelFlag = false;
    bool result = false;
    try {
        std::string list = SearchList(Logger.Commun(), SearchText);
        // substr shortens the last piece: a list of 20 bytes gives pieces at 0, 9 and 18, the last
        // with only two bytes.
        for (std::size_t at = 0; at < list.size(); at += kIdentityBytes) {
            // A fragment too short for an identity is no logger.
            const std::optional<comm::IdentityRecord> identity =
                comm::IdentityRecord::Parse(std::string_view(list).substr(at, kIdentityBytes));
            if (!identity)
                continue;
            // Set before the record is processed, so the result is True even if this logger then
            // fails or stops the scan.
            result = true;
            if (!TakeIdentity(Logger, *identity, Failed))
                break;
        }
    } catch (const std::exception& error) {
        // Records entered before the error stay in the table, and a result already True is still
        // returned.
        ShowErrorMessage(kSearchPosition, ErrorBoxButtons, ErrorInfo::From(error));
        Failed = true;
    }
    return result;
}

} // namespace logger
