/*
 * Decides by logger type and ChannelSet which columns a text export has and where each one's
 * values lie in the record. The header takes its extreme lines and titles from Columns, the rows
 * take their values from RowColumns, and both read the record through HeldChannels.
 * Column::Channel must therefore always be a position that HeldChannels covers for the same
 * record. Texts are looked up when the columns are built, so they follow the language in use at
 * that moment.
 */
#include "TextExportLayout.h"

#include "core/GlobalState.h"
#include "core/LoggerTypes.h"

namespace TextExportLayout {

namespace {

using namespace LoggerType;

constexpr int32_t kDegrees = 131;
constexpr int32_t kPercent = 251;
constexpr int32_t kTemperatureName = 267;
constexpr int32_t kAccelerationName = 268;
constexpr int32_t kTemperatureTitle = 278;
constexpr int32_t kAccelerationTitle = 279;
constexpr int32_t kHumidityTitle = 365;
constexpr int32_t kTemperatureColonTitle = 366;
constexpr int32_t kHumidityName = 368;
constexpr int32_t kTemperatureHumidityName = 369;
constexpr int32_t kMeasurements = 410;
constexpr int32_t kSleepActivity = 411;
constexpr int32_t kFieldFirst = 412;
constexpr int32_t kFieldSecond = 413;
constexpr int32_t kFirst = 1;
constexpr int32_t kSecond = 2;

QString InParentheses(const QString& title, const QString& unit) {
    return title + QStringLiteral(" (") + unit + u')';
}

// name, title, unit: the same for a channel whether it stands alone or beside the other.
struct Channel {
    // Name and Title are string ids, resolved by LangText when a Column is made, while Unit is
    // already text.
    int32_t Name;
    int32_t Title;
    QString Unit;
    QString Pattern;
};

// One or both of a two-channel type's channels, by its ChannelSet.
std::vector<Column> TwoChannelColumns(int32_t channelSet, const Channel& first, const Channel& second) {
    // held is the position among the stored values, not the number of the channel: the second
    // channel alone lies at 0, and at 1 only beside the first.
    const auto column = [](const Channel& c, int32_t held) {
        return Column{LangText(c.Name), InParentheses(LangText(c.Title), c.Unit), held, c.Pattern, c.Unit};
    };
    switch (channelSet) {
    case kFirst:
        return {column(first, 0)};
    case kSecond:
        return {column(second, 0)};
    case SeriesValues::BothChannels:
        return {column(first, 0), column(second, 1)};
    // With both channels off, or for an unknown set, there are no columns.
    default:
        return {};
    }
}

} // namespace

// These two types are answered without looking at ChannelSet; the 8.3 columns below read positions
// 0 and 1, so two channels must be held for them.
SeriesValues::Channels HeldChannels(const LoggerRecord& record) {
    if (record.LoggerVersion == V45)
        return {1};
    if (record.LoggerVersion == V83)
        return {2};
    return SeriesValues::ChannelsOf(record.ChannelSet);
}

std::vector<Column> Columns(const LoggerRecord& r) {
    const float code = r.LoggerVersion;
    const QString degrees = LangText(kDegrees);
    if (code == V51 || code == V52 || code == V53) {
        const bool own = code == V51; // 5.1 shows humidity whole and temperature to one decimal
        return TwoChannelColumns(
            r.ChannelSet,
            {kHumidityName, kHumidityTitle, LangText(kPercent), own ? QStringLiteral("0") : r.NumberFormat},
            {kTemperatureHumidityName, kTemperatureColonTitle, degrees,
             own ? QStringLiteral("0.0") : r.NumberFormat});
    }
    if (code == V62 || code == V61) {
        // 6.2 names its first channel's unit only beside the second.
        const bool ownDegrees = code == V62 && r.ChannelSet == SeriesValues::BothChannels;
        return TwoChannelColumns(
            r.ChannelSet,
            {kTemperatureName, kTemperatureTitle, ownDegrees ? degrees : r.Unit, r.NumberFormat},
            {kAccelerationName, kAccelerationTitle, r.Unit, r.NumberFormat});
    }
    if (code == V83) {
        const QString first = LangText(kFieldFirst);
        const QString second = LangText(kFieldSecond);
        return {{LangText(kMeasurements), InParentheses(LangText(kMeasurements), first), 0, r.NumberFormat,
                 first},
                {LangText(kSleepActivity), InParentheses(LangText(kSleepActivity), second), 1, r.NumberFormat,
                 second}};
    }
    // The header and the row writer handle the events of 9.0 themselves, without asking for
    // columns.
    if (code == V90)
        return {};
    // Every other type has one unnamed channel, and its unit serves as the column title too.
    return {{QString(), r.Unit, 0, r.NumberFormat, r.Unit}};
}

std::vector<Column> RowColumns(const LoggerRecord& r) {
    // Columns gives nothing for this record, so its header has no extreme lines or titles, but its
    // rows still carry the value at position 0.
    if (r.LoggerVersion == V61 && r.ChannelSet == 0)
        return {{QString(), r.Unit, 0, r.NumberFormat, r.Unit}};
    return Columns(r);
}

} // namespace TextExportLayout
