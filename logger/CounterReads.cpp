#include "CounterReads.h"

#include "LoggerBytes.h"
#include "comm/CommandTable.h"
#include "comm/clsCRC.h"
#include "comm/clsCommun.h"
#include "core/Windows1252.h"

#include <cmath>
#include <exception>

namespace logger {
namespace {

constexpr uint16_t kCalibrationBlock = 0x0020;
constexpr std::size_t kCheckedBytes = 10; // factor, decimals, unit, CRC
constexpr std::size_t kDecimalsByte = 4;
constexpr std::size_t kUnitByte = 5;
constexpr std::size_t kUnitBytes = 3;
constexpr int16_t kLiveReplyLength = 12;
constexpr std::size_t kLiveCounterByte = 6;

uint32_t Unsigned32At(std::string_view bytes, std::size_t offset) {
    return static_cast<uint32_t>(Signed32At(bytes, offset));
}

} // namespace

bool CalibrateRead_93(clsCommun& Commun, int16_t Index) {
    const ShortReadCancel cancel;
    try {
        LoggerRecord& r = RecordAt(Index);
        r.Decimals = 0;
        r.NumberFormat = NumberFormatFor(0);
        r.Unit.clear();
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
        r.CalValues[0] = Unsigned32At(block, 0) / std::pow(10.0, r.Decimals);
        r.NumberFormat = NumberFormatFor(r.Decimals);
        r.Unit = TrimSpaces(FromWindows1252(BytesAt(block, kUnitByte, kUnitBytes)));
        const std::string live = Commun.Data(r.LoggerID, comm::Cmd::ReadValue, kLiveReplyLength, "");
        if (live.size() == static_cast<std::size_t>(kLiveReplyLength))
            r.CounterReading = Unsigned32At(live, kLiveCounterByte) * r.CalValues[0];
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace logger
