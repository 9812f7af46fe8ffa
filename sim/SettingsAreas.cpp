/*
 * Encodes logger settings such as name, calibration and scaling as byte blocks with a fixed
 * address, and assembles simulated loggers from them. The encoding functions only return
 * MemoryArea values; PlaceAreas copies them into an image. Numbers wider than a byte are stored
 * high byte first, and where a block has a CRC it is computed over the finished data and appended.
 * ScaledValue and RawForValue apply a scaling block in opposite directions. SettingsLogger hands
 * types 8.0 to 8.3 to the pattern builders and puts the others together from areas.
 */
#include "SettingsAreas.h"

#include "MemoryLayout.h"
#include "SectionPatterns.h"
#include "VoltagePatterns.h"
#include "comm/clsCRC.h"

#include <cmath>

namespace sim {
namespace {

constexpr std::size_t kNameAddress = 0x10;
constexpr std::size_t kNameBytes = 16;
constexpr std::size_t kCalibrationAddress = 0x26;
constexpr std::size_t kLevelsAddress = 0x36;
constexpr std::size_t kSupplyAddress = 0x2C;
constexpr std::size_t kScalingAddress = 0x30;
constexpr uint8_t kSignBit = 0x80;
constexpr char kCalibrated = '\xFF';
constexpr std::size_t kSampleBytes = 32;
constexpr char kSampleByte = 0x10;

std::string Big16(int32_t value) {
    // Negative values come out in two's complement: -12 becomes FF F4. Bits above the low 16 are
    // dropped, which Big32 relies on for its lower half.
    return {static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)};
}

std::string Big32(int32_t value) {
    return Big16(value >> 16) + Big16(value);
}

std::string WithCrc(std::string data) {
    return data + clsCRC().GetCRC(data);
}

std::vector<MemoryArea> AreasOf(float type) {
    // Near-neutral calibrations. Whatever is neither 4.1 nor 5.0 gets the 6.1 areas, so types 8.0
    // to 8.3 must be sorted out before this call.
    if (type == 4.1f)
        return {Calibration41(false, 0, 0, 1)};
    if (type == 5.0f)
        return {Calibration50(0, 0, 200, 100, 255)};
    return Calibration61(0, 0, 4000, 4000, 4000);
}

double Power10(uint8_t flags) {
    return std::pow(10.0, flags & 0x0F);
}

double Slope(const Scaling8x& s) {
    // Value units per raw count. 0.0 bar at 400 and 10.0 bar at 3600 give 100 / 10 / 3200 =
    // 0.003125. Raw1 and Raw2 must differ, as their distance is the divisor.
    return (s.Value2 - s.Value1) / Power10(s.Flags) / (s.Raw2 - s.Raw1);
}

// A pattern of an 8.x logger under the default areas: 2.5 V, or raw 0 to
// 4095 for 0.0 to 100.0 V; a five-minute interval.
template <class Pattern> Pattern UnderDefaults(std::string name, bool withOffset) {
    Pattern pattern;
    pattern.Name = std::move(name);
    pattern.IntervalSeconds = 300;
    // Patterns without a Scaling member skip this block at compile time, so one template serves
    // them all.
    if constexpr (requires { pattern.Scaling; }) {
        pattern.Scaling = Scaling8x{};
        pattern.Scaling.Long = withOffset;
    }
    return pattern;
}

SimLoggerSetup RecordingUnderDefaults(std::string LoggerID, float type, std::string Name) {
    const uint8_t kb = SimLoggerSetup{}.MemorySizeKb;
    if (type == 8.0f)
        return PatternSetup(std::move(LoggerID), type, kb, UnderDefaults<BatteryPattern>(Name, false),
                            BuildBatteryImage);
    if (type == 8.1f)
        return PatternSetup(std::move(LoggerID), type, kb, UnderDefaults<TankPattern>(Name, true),
                            BuildTankImage);
    if (type == 8.2f)
        return PatternSetup(std::move(LoggerID), type, kb, UnderDefaults<PressurePattern>(Name, false),
                            BuildPressureImage);
    return PatternSetup(std::move(LoggerID), type, kb, UnderDefaults<DrivePattern>(Name, true),
                        BuildDriveImage);
}

} // namespace

MemoryArea NameArea(std::string_view Name) {
    // A longer name is cut at 16 bytes, so it ends at 0x1F and cannot run into a block at 0x20.
    std::string bytes(Name.substr(0, kNameBytes));
    bytes.resize(kNameBytes, ' ');
    return {kNameAddress, bytes};
}

MemoryArea Calibration41(bool Negative, uint8_t WholeDegrees, uint8_t FractionByte, uint8_t Decimals) {
    // The sign takes bit 7, which leaves 0 to 127 for the degrees: minus 2 is stored as 0x82.
    const auto whole = static_cast<char>((WholeDegrees & ~kSignBit) | (Negative ? kSignBit : 0));
    return {kCalibrationAddress,
            WithCrc({whole, static_cast<char>(FractionByte), static_cast<char>(Decimals)})};
}

MemoryArea Calibration50(uint8_t X1Byte, uint8_t Y1, uint8_t X2Byte, uint8_t Y2, uint8_t Step) {
    return {kCalibrationAddress,
            WithCrc({'\xFF', '\xFF', static_cast<char>(X1Byte), static_cast<char>(Y1),
                     static_cast<char>(X2Byte), static_cast<char>(Y2), static_cast<char>(Step)})};
}

std::vector<MemoryArea> Calibration61(int16_t X, int16_t Y, int16_t XLevel, int16_t YLevel,
                                      int16_t Reference) {
    // The CRC covers the corrections and the mark only; the levels are a separate area without
    // one.
    return {{kCalibrationAddress, WithCrc(Big16(X) + Big16(Y) + kCalibrated)},
            {kLevelsAddress, Big16(XLevel) + Big16(YLevel) + Big16(Reference)}};
}

MemoryArea Calibration90(uint8_t Step, uint32_t BasePulses, uint32_t BaseKm, uint32_t MetresPerPulseE6) {
    constexpr std::size_t kAddress = 0x20;
    return {kAddress, WithCrc(static_cast<char>(Step) + Big32(static_cast<int32_t>(BasePulses)) +
                              Big32(static_cast<int32_t>(BaseKm)) +
                              Big32(static_cast<int32_t>(MetresPerPulseE6)))};
}

MemoryArea Reference80(uint16_t TenThousandthsVolt) {
    // 2.5 V is passed as 25000 and stored as 61 A8.
    return {kCalibrationAddress, WithCrc(Big16(TenThousandthsVolt) + "\xFF\xFF")};
}

MemoryArea SensorSupply8x(uint8_t Mode, uint8_t Seconds) {
    return {kSupplyAddress, {static_cast<char>(Mode), static_cast<char>(Seconds)}};
}

MemoryArea ScalingArea(const Scaling8x& Scaling) {
    std::string unit = Scaling.Unit.substr(0, 3);
    unit.resize(3, ' ');
    // The short block has 16 data bytes: two points of 6 bytes each, 3 for the unit and 1 for the
    // flags.
    std::string data = Big16(Scaling.Raw1) + Big32(Scaling.Value1) + Big16(Scaling.Raw2) +
                       Big32(Scaling.Value2) + unit + static_cast<char>(Scaling.Flags);
    // Offset and dip flag add 5 bytes ahead of the CRC, so Long also decides where the CRC lies.
    if (Scaling.Long)
        data += Big32(Scaling.Offset) + static_cast<char>(Scaling.Dip);
    return {kScalingAddress, WithCrc(data)};
}

double ScaledValue(const Scaling8x& Scaling, int Raw) {
    const double decimals = Power10(Scaling.Flags);
    // Offset and Dip count here even when Long is false, so they must stay 0 for a short block,
    // which does not store them. The dip flag negates the sum, offset included.
    const double value =
        Slope(Scaling) * (Raw - Scaling.Raw1) + Scaling.Value1 / decimals + Scaling.Offset / decimals;
    return Scaling.Dip != 0 ? -value : value;
}

int RawForValue(const Scaling8x& Scaling, double Value) {
    const double decimals = Power10(Scaling.Flags);
    const double plain = Scaling.Dip != 0 ? -Value : Value;
    // Undoes ScaledValue in reverse order, the sign first. With the slope of 0.003125 from raw
    // 400, 5.0 bar gives 1600 + 400 = 2000. The result is not limited to the calibrated points: 11
    // bar gives 3920.
    return static_cast<int>(std::lround((plain - Scaling.Value1 / decimals - Scaling.Offset / decimals) /
                                        Slope(Scaling))) +
           Scaling.Raw1;
}

void PlaceAreas(std::string& Image, const std::vector<MemoryArea>& Areas) {
    for (const MemoryArea& area : Areas) {
        // Growing first keeps the replace within the image, which then overwrites in place without
        // shifting later bytes. Where areas overlap, the later one in the list wins.
        if (Image.size() < area.Address + area.Bytes.size())
            Image.resize(area.Address + area.Bytes.size(), '\xFF');
        Image.replace(area.Address, area.Bytes.size(), area.Bytes);
    }
}

bool HasBuiltInSettings(float TypeCode) {
    for (const float code : {8.0f, 8.1f, 8.2f, 8.3f})
        if (code == TypeCode)
            return true;
    return false;
}

SimLoggerSetup SettingsLogger(std::string LoggerID, float TypeCode, std::string Name) {
    // Has to come first, because AreasOf would give these types the areas of type 6.1.
    if (HasBuiltInSettings(TypeCode))
        return RecordingUnderDefaults(std::move(LoggerID), TypeCode, std::move(Name));
    SimLoggerSetup setup;
    setup.LoggerID = std::move(LoggerID);
    setup.TypeCode = TypeCode;
    std::vector<MemoryArea> areas = AreasOf(TypeCode);
    areas.push_back(NameArea(Name));
    // A short recording, so that the logger has data to report.
    areas.push_back({DataStart(TypeCode) - 1, std::string(kSampleBytes, kSampleByte)});
    PlaceAreas(setup.Image, areas);
    return setup;
}

} // namespace sim
