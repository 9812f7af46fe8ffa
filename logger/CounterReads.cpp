/*
 * Fills logger records from the counting loggers: names, memory status, calibration and live
 * counts. Both calibration readers take the same path: they put defaults into the record, fetch a
 * block, check the CRC inside it, and only then decode the fields and ask for the live count,
 * which the new factor turns into a reading. A missing block makes the read fail, while a block
 * with a bad CRC still counts as a successful read of a logger without calibration.
 */
#include "CounterReads.h"

#include "LoggerBytes.h"
#include "comm/CommandTable.h"
#include "comm/clsCRC.h"
#include "comm/clsCommun.h"
#include "core/LoggerTable.h"
#include "core/Windows1252.h"

#include <cmath>
#include <exception>
#include <optional>

namespace logger {
namespace {

constexpr uint16_t kCalibrationBlock = 0x0020;
constexpr std::size_t kCheckedBytes = 10; // factor, decimals, unit, CRC
constexpr std::size_t kDecimalsByte = 4;
constexpr std::size_t kUnitByte = 5;
constexpr std::size_t kUnitBytes = 3;
constexpr int16_t kLiveReplyLength = 12;
constexpr std::size_t kLiveCounterByte = 6;

// Type 9.0's block: step, base pulses, base km, metres per pulse x 10^6, CRC.
constexpr std::size_t kBlock90Bytes = 15;
constexpr std::size_t kBasePulsesByte = 1;
constexpr std::size_t kBaseKmByte = 5;
constexpr std::size_t kPerPulseByte = 9;
constexpr int32_t kCalibrated = 2;
constexpr int32_t kNewInstallation = 4;
constexpr double kPerPulseScale = 1'000'000.0;
constexpr double kMetresPerKm = 1000.0;
constexpr int16_t kPulsesReplyLength = 10;
constexpr std::size_t kLivePulsesByte = 4;
constexpr int32_t kSingleChannel = 1;

} // namespace

bool CalibrateRead_93(clsCommun& Commun, int16_t Index) {
    const ShortReadCancel cancel;
    // An exception ends the read as false, but what was already put into the record stays there.
    try {
        LoggerRecord& r = RecordAt(Index);
        r.Decimals = 0;
        r.NumberFormat = NumberFormatFor(0);
        r.Unit.clear();
        // The defaults go in before the first request, so a read that fails later leaves factor 1
        // and not the earlier calibration.
        r.CalValues = {1.0};
        const std::string name = ReadCheckedBlock(Commun, r.LoggerID, kNameArea);
        if (name.empty())
            return false;
        r.LoggerName = NameFromBlock(name);
        const std::string reply = ReadCheckedBlock(Commun, r.LoggerID, kCalibrationBlock);
        if (reply.empty())
            return false;
        const std::string_view block = BytesAt(BlockData(reply), 0, kCheckedBytes);
        if (!clsCRC().CheckCRC(block)) {
            r.State = LoggerState::StateNotCalibrated;
            return true;
        }
        r.Decimals = ByteAt(block, kDecimalsByte);
        // The factor is stored as a whole number: 25 with 2 decimals gives 0.25.
        r.CalValues[0] = Unsigned32At(block, 0) / std::pow(10.0, r.Decimals);
        r.NumberFormat = NumberFormatFor(r.Decimals);
        r.Unit = TrimSpaces(FromWindows1252(BytesAt(block, kUnitByte, kUnitBytes)));
        const std::string live = Commun.Data(r.LoggerID, comm::Cmd::ReadValue, kLiveReplyLength, "");
        // A live reply of another length leaves CounterReading as it was, and the read still
        // succeeds because the calibration itself is good.
        if (live.size() == static_cast<std::size_t>(kLiveReplyLength))
            r.CounterReading = Unsigned32At(live, kLiveCounterByte) * r.CalValues[0];
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool PropertyRead_90(clsCommun& Commun, int16_t Index) {
    const ShortReadCancel cancel;
    try {
        LoggerRecord& r = RecordAt(Index);
        r.ChannelSet = kSingleChannel;
        const std::string name = ReadCheckedBlock(Commun, r.LoggerID, kNameArea);
        if (name.empty())
            return false;
        r.LoggerName = NameFromBlock(name);
        const std::string status = Commun.Data(r.LoggerID, comm::Cmd::ReadStatus, kStatusReplyLength, "");
        if (status.empty())
            return false;
        SetMemoryLevel(Index, status);
        if (RecordAt(Index).MemoryUsed == 0)
            RecordAt(Index).State = LoggerState::StateNoProgram;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ReadSettings_90(clsCommun& Commun, int16_t Index) {
    const ShortReadCancel cancel;
    try {
        LoggerRecord& r = RecordAt(Index);
        const std::string reply = ReadCheckedBlock(Commun, r.LoggerID, kCalibrationBlock);
        if (reply.empty())
            return false;
        const std::string_view block = BytesAt(BlockData(reply), 0, kBlock90Bytes);
        // Five elements are made at once, so the indexed writes below stay within the list.
        r.CalValues.assign(5, 0.0);
        r.CalStep = kNewInstallation;
        if (!clsCRC().CheckCRC(block))
            return true;
        r.CalStep = ByteAt(block, 0);
        r.CalValues[0] = Unsigned32At(block, kBasePulsesByte);
        r.CalValues[1] = Unsigned32At(block, kBaseKmByte);
        // The base km stands in for the current km until a live count arrives, and stays when none
        // does.
        r.CalValues[3] = r.CalValues[1];
        if (r.CalStep != kCalibrated)
            return true;
        // Undoes the scale used by the calibration write: 5 km over 10000 pulses is stored as
        // 500000 and comes back as 0.5 metres per pulse.
        r.CalValues[4] = Unsigned32At(block, kPerPulseByte) / kPerPulseScale;
        if (const std::optional<uint32_t> pulses = LivePulses_90(Commun, r.LoggerID)) {
            r.CalValues[2] = *pulses;
            // 5000 pulses at 0.5 metres make 2.5 km, floored to 2, so a base of 100 km gives 102.
            r.CalValues[3] = std::floor(r.CalValues[2] * r.CalValues[4] / kMetresPerKm) + r.CalValues[1];
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<uint32_t> LivePulses_90(clsCommun& Commun, const QString& LoggerID) {
    const std::string live = Commun.Data(LoggerID, comm::Cmd::ReadValue, kPulsesReplyLength, "");
    // A partial reply is refused here, before four bytes are taken from offset 4 of it.
    if (live.size() != static_cast<std::size_t>(kPulsesReplyLength))
        return std::nullopt;
    return Unsigned32At(live, kLivePulsesByte);
}

bool IdentifyRead_90(clsCommun& Commun, int16_t Index) {
    return PropertyRead_90(Commun, Index) && ReadSettings_90(Commun, Index);
}

} // namespace logger
