/*
 * Holds one table row per supported logger type and answers questions about it. A caller looks the
 * row up by type code, then passes it on to derive the channel set from the flags byte and the end
 * marker from the header's marker. The row also carries the settings parser and the converter as
 * plain function pointers, so opening a file needs no switch over the types. The table is
 * constant, and nothing here changes a record.
 */
#include "FileTypeSteps.h"

#include "core/LoggerTypes.h"

#include <array>

namespace FileTypeSteps {

namespace {

using namespace FileSettings;
using LoggerType::V15, LoggerType::V30, LoggerType::V31, LoggerType::V40, LoggerType::V41, LoggerType::V42,
    LoggerType::V43, LoggerType::V45, LoggerType::V50, LoggerType::V51, LoggerType::V52, LoggerType::V53,
    LoggerType::V61, LoggerType::V62, LoggerType::V80, LoggerType::V81, LoggerType::V82, LoggerType::V83,
    LoggerType::V90, LoggerType::V93;

// Ids for the UnitId column; rows with 0 name no unit there.
constexpr int32_t kDegrees = 131;
constexpr int32_t kPercent = 251;
constexpr int32_t kAcceleration = 269;
constexpr int32_t kVolt = 307;
constexpr int32_t kKilometres = 377;
constexpr size_t kMvl15 = 32;
constexpr size_t kMvl = 48;
// Bit masks for the flags byte, not bit positions: 0x06 means both channels are off.
constexpr uint8_t kFirstOff = 2;
constexpr uint8_t kSecondOff = 4;
constexpr size_t kRepeatedMarker = 16;

// The wrappers give converters with differing parameters the one signature that the table's
// Convert column needs.
bool Conv15(clsConv& c, int16_t i, const std::string& image, bool fromMvl) {
    return c.Conv_15(i, image, fromMvl);
}
bool Conv30(clsConv& c, int16_t i, const std::string& image, bool fromMvl) {
    return c.Conv_30(i, image, fromMvl);
}
bool Conv40(clsConv& c, int16_t i, const std::string& image, bool fromMvl) {
    return c.Conv_40(i, image, fromMvl);
}
// The unnamed parameter drops the raw-data flag. The types using such a wrapper have 0 in the
// MvlHeader column, so they have no raw form to tell apart.
bool Conv43(clsConv& c, int16_t i, const std::string& image, bool) {
    return c.Conv_43(i, image);
}
bool Conv45(clsConv& c, int16_t i, const std::string& image, bool) {
    return c.Conv_45(i, image);
}
// A file holds a measurement, never a calibration read-out.
bool Conv50(clsConv& c, int16_t i, const std::string& image, bool fromMvl) {
    return c.Conv_50(i, image, fromMvl, false);
}
bool Conv51(clsConv& c, int16_t i, const std::string& image, bool) {
    return c.Conv_51(i, image);
}
// Conv_61 needs a variable for its last argument; whatever it leaves there ends with this call, as
// opening a file has no use for it.
bool Conv61(clsConv& c, int16_t i, const std::string& image, bool fromMvl) {
    bool calibrationRead = false;
    return c.Conv_61(i, image, fromMvl, calibrationRead);
}
bool Conv52(clsConv& c, int16_t i, const std::string& image, bool) {
    return c.Conv_52(i, image);
}
bool Conv62(clsConv& c, int16_t i, const std::string& image, bool) {
    return c.Conv_62(i, image);
}
bool Conv80(clsConv& c, int16_t i, const std::string& image, bool fromMvl) {
    return c.Conv_80(i, image, fromMvl);
}
bool Conv81(clsConv& c, int16_t i, const std::string& image, bool) {
    return c.Conv_81(i, image);
}
bool Conv82(clsConv& c, int16_t i, const std::string& image, bool) {
    return c.Conv_82(i, image);
}
bool Conv83(clsConv& c, int16_t i, const std::string& image, bool) {
    return c.Conv_83(i, image);
}
bool Conv90(clsConv& c, int16_t i, const std::string& image, bool) {
    return c.Conv_90(i, image);
}
bool Conv93(clsConv& c, int16_t i, const std::string& image, bool) {
    return c.Conv_93(i, image);
}

// Short names that keep each table row readable.
constexpr ChannelRule F = ChannelRule::Fixed;
constexpr MarkerRule H = MarkerRule::FromHeader;

// Values are matched to the members of Steps by position, so a new member there must be added at
// the same place in every row. A null parser means the type has no settings block to decode. The
// rows using FileSettings_40 also set CalibrationPair, because that parser refuses a record with
// fewer than two values. Types may share functions: 5.2 and 5.3 use one converter, 8.1 and 8.3 one
// parser.
const std::array kTypes{
    Steps{V15, 33, "0.0", kDegrees, 1, 0, F, kMvl15, false, H, nullptr, Conv15},
    Steps{V30, 49, "0", 0, 0, 0, F, kMvl, false, H, nullptr, Conv30},
    Steps{V31, 81, "0.0", kDegrees, 1, 0, F, 0, false, H, FileSettings_93, Conv93},
    Steps{V40, 49, "0.0", kDegrees, 1, 0, F, kMvl, true, H, FileSettings_40, Conv40},
    Steps{V41, 49, "0.0", kDegrees, 1, 0, F, kMvl, true, H, FileSettings_40, Conv40},
    Steps{V42, 49, "0.0", kDegrees, 1, 0, F, kMvl, true, H, FileSettings_40, Conv40},
    Steps{V43, 65, "0.0", kDegrees, 1, 0, F, 0, false, H, PropertyRead_43, Conv43},
    Steps{V45, 1025, "0.0", kDegrees, 1, 3, F, 0, false, H, nullptr, Conv45},
    Steps{V50, 49, "0", kPercent, 0, 0, F, kMvl, false, H, FileSettings_50, Conv50},
    Steps{V51, 81, "0", kPercent, 0, 0, ChannelRule::OnChannels, 0, false, H, nullptr, Conv51},
    Steps{V52, 81, "0.0", kPercent, 1, 0, ChannelRule::OnChannels, 0, false, H, nullptr, Conv52},
    Steps{V53, 81, "0.0", kPercent, 1, 0, ChannelRule::OnChannels, 0, false, H, nullptr, Conv52},
    Steps{V61, 65, "0.0", kAcceleration, 1, 0, ChannelRule::OffChannels, 0, false, H, FileSettings_61,
          Conv61},
    Steps{V62, 81, "0.0", kAcceleration, 1, 0, ChannelRule::OnChannels, 0, false, H, nullptr, Conv62},
    Steps{V80, 49, "0.00", kVolt, 2, 0, F, 0, false, H, FileSettings_80, Conv80},
    Steps{V81, 81, "0.0", 0, 1, 0, F, 0, false, H, FileSettings_81, Conv81},
    Steps{V82, 81, "0.0", 0, 1, 0, F, 0, false, H, FileSettings_82, Conv82},
    Steps{V83, 81, "0.0", 0, 1, 3, F, 0, false, H, FileSettings_81, Conv83},
    Steps{V90, 65, "000000", kKilometres, 0, 1, F, 0, false, MarkerRule::FirstRepeated16, FileSettings_90,
          Conv90},
    Steps{V93, 81, "0.0", kDegrees, 1, 0, F, 0, false, H, FileSettings_93, Conv93},
};

} // namespace

// The codes are compared as exact floats, so callers should pass a LoggerType constant or a value
// equal to it, not a computed one. The result points into the constant table: it stays valid, must
// not be freed and is null for an unknown type.
const Steps* StepsOf(float code) {
    for (const Steps& steps : kTypes)
        if (steps.Code == code)
            return &steps;
    return nullptr;
}

int32_t ChannelSetOf(const Steps& steps, uint8_t flags) {
    const bool firstOff = flags & kFirstOff;
    const bool secondOff = flags & kSecondOff;
    switch (steps.Channels) {
    case ChannelRule::Fixed:
        return steps.ChannelSet;
    case ChannelRule::OnChannels:
        // Each channel that is on adds its own bit: flags of 0x04 switch off the second and give
        // 1, flags of 0x06 give 0.
        return (firstOff ? 0 : 1) + (secondOff ? 0 : 2);
    case ChannelRule::OffChannels:
        if (!firstOff && !secondOff)
            return 3;
        // The second flag is asked first, which is why both channels off gives 1 and not 2.
        return secondOff ? 1 : 2;
    }
    // All three rules return inside the switch; this covers a value outside the enumeration.
    return steps.ChannelSet;
}

std::string EndMarkerOf(const Steps& steps, const std::string& headerMarker) {
    // Only the first marker byte counts under this rule: a header marker of FF 00 becomes sixteen
    // bytes of FF. The test for empty must precede the access to that byte.
    if (steps.Marker == MarkerRule::FirstRepeated16)
        return headerMarker.empty() ? std::string() : std::string(kRepeatedMarker, headerMarker[0]);
    return headerMarker;
}

} // namespace FileTypeSteps
