/*
 * Edits a counting logger's memory in place: one function sets a counter, the other appends a
 * trip. Both check the sizes first and leave the memory as it was when something does not fit.
 */
#include "CountingLoggers.h"

#include "EventPatterns.h"
#include "PatternMath.h"

namespace sim {
namespace {

constexpr std::size_t kFactorAddress = 0x20;
constexpr std::size_t kFieldBytes = 4;
constexpr std::size_t kRecordBytes = 12;
constexpr uint8_t kDriverCode = 11;
constexpr uint8_t kOffCode = 2;

uint32_t Big32At(std::string_view bytes) {
    uint32_t value = 0;
    // The cast to uint8_t stops a byte from 0x80 up from being sign-extended over the higher ones.
    for (std::size_t i = 0; i < kFieldBytes; ++i)
        value = value << 8 | static_cast<uint8_t>(bytes[i]);
    return value;
}

} // namespace

void SetCounter93(std::string& Memory, std::string_view Params) {
    if (Params.size() < kFieldBytes || Memory.size() < kCounter93Address + kCounter93Bytes)
        return;
    // The size check for the counter at 0x30 covers these four bytes as well.
    const uint32_t factor = Big32At(std::string_view(Memory).substr(kFactorAddress));
    if (factor == 0)
        return;
    // Whole-number division drops the remainder: 12345 with a factor of 100 stores 123.
    Memory.replace(kCounter93Address, kCounter93Bytes, Big32(Big32At(Params) / factor));
}

std::optional<std::size_t> AppendTrip(std::string& Memory, std::size_t EndOfData, uint8_t Marker,
                                      const QDateTime& At, uint32_t From, uint32_t To) {
    const std::string trip =
        VanRecordBytes({At, From, true, kDriverCode}) + VanRecordBytes({At, To, false, kOffCode});
    // Testing EndOfData first keeps the unsigned subtraction from wrapping. Two records and the
    // erased one need 36 free bytes.
    if (EndOfData > Memory.size() || Memory.size() - EndOfData < trip.size() + kRecordBytes)
        return std::nullopt;
    Memory.replace(EndOfData, trip.size(), trip);
    const std::size_t end = EndOfData + trip.size();
    Memory.replace(end, kRecordBytes, kRecordBytes, static_cast<char>(Marker));
    // Points at the erased record, so the next trip overwrites it.
    return end;
}

} // namespace sim
