/*
 * Pads the record's text to whole blocks and sends them in ascending order through StartSequence's
 * write command. It does not connect, so the caller must have done so.
 */
#include "TextWrite.h"

#include "StartSequence.h"
#include "core/Conversions.h"
#include "core/Windows1252.h"

namespace logger {
namespace {

constexpr std::size_t kTextArea = 0x0030;
constexpr std::size_t kSampleArea = 0x0400; // where the samples of the text's loggers begin
constexpr std::size_t kBlockBytes = 8;
constexpr char kErased = '\xFF';

} // namespace

bool WriteText(clsLogger& Logger, int16_t Index) {
    StartSequence s(Logger, Index);
    std::string text = ToWindows1252(s.Record().ChargeText);
    const std::size_t blocks = text.size() / kBlockBytes + 1;
    // Exactly 122 blocks fit, so 975 bytes is the longest text; 976 would need a 123rd block.
    if (kTextArea + blocks * kBlockBytes > kSampleArea)
        return false;
    text.resize(blocks * kBlockBytes, kErased);
    for (std::size_t offset = 0; offset < text.size(); offset += kBlockBytes)
        if (!s.WriteData(StrToHex(text.substr(offset, kBlockBytes)), static_cast<uint16_t>(kTextArea + offset)))
            return false;
    return true;
}

} // namespace logger
