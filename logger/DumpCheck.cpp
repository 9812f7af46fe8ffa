#include "DumpCheck.h"

#include "comm/clsCRC.h"
#include "core/EndOfData.h"
#include "core/LoggerTypes.h"
#include "core/Rounding.h"
#include "data/FileTypeSteps.h"

#include <algorithm>

namespace logger {

namespace {

constexpr std::size_t kPayload = 8;
constexpr std::size_t kMemoryUnit = 1024;
constexpr std::size_t kPlainBlock = 10; // payload and CRC, no address
constexpr std::size_t kRecord90 = 12;

bool IsOneOf(float code, std::initializer_list<float> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

std::size_t SamplesFrom(const LoggerRecord& r) {
    return static_cast<std::size_t>(std::max(r.DataStart, 1)) - 1;
}

std::size_t MemoryBytes(const LoggerRecord& r) {
    return static_cast<std::size_t>(std::max(r.MemorySize, 0)) * kMemoryUnit;
}

// The whole end marker from DataStart on, or its first byte alone where the
// samples are one-byte half degrees.
std::optional<std::size_t> MarkerAt(std::string_view image, const LoggerRecord& r) {
    const std::size_t from = SamplesFrom(r);
    if (from >= image.size())
        return std::nullopt;
    const std::string_view marker =
        EndOfData::MarkerOf(EndOfData::MarkerTestOf(r.LoggerVersion, image), r.EndMarker);
    const std::size_t at = EndOfData::FindMarker(image.substr(from), marker);
    return at == std::string_view::npos ? std::nullopt : std::optional(from + at);
}

bool MarkerFound(std::string_view image, const LoggerRecord& r) {
    return MarkerAt(image, r).has_value();
}

// Type 9.0's records end where its converter ends them: after the last whole
// record before a run of marker bytes no record holds, or before the image's
// end. A record's count may hold the marker pair, so the pair says nothing.
std::optional<std::size_t> EndOfRecords90(std::string_view image, const LoggerRecord& r) {
    const std::size_t from = SamplesFrom(r);
    if (from >= image.size())
        return std::nullopt;
    const std::string run = FileTypeSteps::EndMarkerOf(*FileTypeSteps::StepsOf(LoggerType::V90), r.EndMarker);
    const std::size_t cut = EndOfData::FindMarker(image.substr(from), run);
    if (cut == std::string_view::npos && image.size() >= MemoryBytes(r))
        return std::nullopt;
    const std::size_t kept = cut == std::string_view::npos ? image.size() - from : cut;
    return from + kept / kRecord90 * kRecord90;
}

bool LongerThanDataStart(const std::string& image, const LoggerRecord& r) {
    return static_cast<int64_t>(image.size()) > r.DataStart;
}

// 12- and 15-byte blocks carry their payload's memory address, high byte
// first, just before the CRC. The image holds the payloads from address 0 on,
// so the next block must carry the image's length: a block of an earlier
// dump's tail, or of a dump sent again, is out of sequence.
bool InSequence(std::string_view block, std::size_t imageLength) {
    constexpr std::size_t kAddressFromEnd = 4;
    constexpr std::size_t kAddressRange = 0x10000;
    if (block.size() == kPlainBlock)
        return true;
    const std::size_t at = block.size() - kAddressFromEnd;
    const std::size_t address =
        static_cast<std::size_t>(static_cast<uint8_t>(block[at]) << 8 | static_cast<uint8_t>(block[at + 1]));
    return address == imageLength % kAddressRange;
}

} // namespace

std::size_t DumpBlockLength(float TypeCode) {
    using namespace LoggerType;
    if (TypeCode == V42)
        return 15;
    if (IsOneOf(TypeCode, {V31, V41, V43, V45, V50, V51, V52, V53, V61, V62, V80, V82, V90, V93}))
        return 12;
    return kPlainBlock;
}

std::optional<std::size_t> EndOfDataIn(std::string_view Image, const LoggerRecord& Record) {
    return Record.LoggerVersion == LoggerType::V90 ? EndOfRecords90(Image, Record) : MarkerAt(Image, Record);
}

CheckedDump CheckDump(std::string_view Dump, const LoggerRecord& Record, const DumpStep& Step) {
    const std::size_t n = DumpBlockLength(Record.LoggerVersion);
    const std::size_t payloadAt = n == 15 ? 3 : 0;
    const auto total =
        static_cast<int32_t>(RoundHalfToEven(static_cast<double>(Dump.size()) / static_cast<double>(n)));
    // A logger holds no more: what comes beyond is a dump sent again.
    const std::size_t memoryBytes = MemoryBytes(Record);
    CheckedDump checked;
    checked.Image.reserve(std::min(Dump.size() / n * kPayload, memoryBytes));
    const clsCRC crc;
    bool seenGood = false;
    int32_t steps = 0;
    while (Dump.size() >= n && checked.Image.size() < memoryBytes) {
        Step(++steps, total);
        const std::string_view block = Dump.substr(0, n);
        if (crc.CheckCRC(block) && InSequence(block, checked.Image.size())) {
            checked.Image.append(block, payloadAt, kPayload);
            seenGood = true;
            Dump.remove_prefix(n);
        } else if (!seenGood) {
            Dump.remove_prefix(1);
        } else {
            checked.Complete =
                LongerThanDataStart(checked.Image, Record) && MarkerFound(checked.Image, Record);
            return checked;
        }
    }
    const bool full = checked.Image.size() == memoryBytes;
    checked.Complete =
        LongerThanDataStart(checked.Image, Record) && (full || MarkerFound(checked.Image, Record));
    return checked;
}

} // namespace logger
