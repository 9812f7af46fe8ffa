/*
 * Composes the legend row and curve texts of a logger record from numbered language texts and the
 * record's own values. Two fields steer it: LoggerVersion picks the wording and units, and
 * ChannelSet tells a single series (0) from the X channel (1), the Y channel (2) or both.
 * ChannelExtremes reads the figures and MaxMinText words them for legend and captions alike, so
 * the two agree. Dates and times follow the formats that modGlobal holds at the time of the call.
 */
#include "LegendTexts.h"

#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "core/LoggerRecord.h"
#include "core/LoggerTypes.h"
#include "core/SeriesValues.h"
#include "data/NumberFormat.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace ui {
namespace {

namespace Text {
// Ids for LangText. Several serve both the legend rows and the curve captions, so a changed id
// changes the wording in both places.
constexpr int32_t Min = 120;
constexpr int32_t Max = 121;
constexpr int32_t Period = 124;
constexpr int32_t Type = 125;
constexpr int32_t Logger = 128;
constexpr int32_t DegreesC = 131;
constexpr int32_t LoggerIDLabel = 158;
constexpr int32_t Percent = 251;
constexpr int32_t Temperature = 267;
constexpr int32_t Acceleration = 268;
constexpr int32_t CommaTemperature = 276;
constexpr int32_t CommaAcceleration = 277;
constexpr int32_t TimePeriod = 326;
constexpr int32_t TempEvent = 352;
constexpr int32_t Data = 353;
constexpr int32_t Events = 354;
constexpr int32_t DataColon = 355;
constexpr int32_t EventColon = 356;
constexpr int32_t RavunOne = 364;
constexpr int32_t HumidityColon = 365;
constexpr int32_t TemperatureColon = 366;
constexpr int32_t Humidity = 368;
constexpr int32_t TemperatureLine = 369;
constexpr int32_t Ravun = 392;
constexpr int32_t CounterReading = 406;
constexpr int32_t Drive = 409;
constexpr int32_t Measurements = 410;
constexpr int32_t SleepActivity = 411;
constexpr int32_t KiloAmperesX = 412;
constexpr int32_t KiloAmperesY = 413;
constexpr int32_t Brind = 148;
} // namespace Text

using namespace LoggerType;

// Compares floats exactly: a code must carry the very float value of its LoggerType constant, and
// one with a rounding error would match none.
bool Is(float code, std::initializer_list<float> codes) {
    for (float c : codes)
        if (c == code)
            return true;
    return false;
}

bool HumidityTypes(float code) {
    return Is(code, {V51, V52, V53});
}

bool AccelerationTypes(float code) {
    return Is(code, {V61, V62});
}

// The opening of a caption: a logger named Cellar with ID 1234 gives the logger word and "Cellar
// (1234)", one without a name just the word and the ID.
QString Head(const LoggerRecord& r) {
    if (r.LoggerName.isEmpty())
        return LangText(Text::Logger) + u' ' + r.LoggerID;
    return LangText(Text::Logger) + u' ' + r.LoggerName + u" ("_s + r.LoggerID + u')';
}

QString Moment(OleDate t) {
    return t.Date().toString(modGlobal.DateFormat) + u' ' + LocaleService::LongTimeText(t.Time());
}

// Takes the first two times of SeriesY as start and end, so the record must hold both before a
// caption is asked for.
QString TimePeriod(const LoggerRecord& r) {
    return LangText(Text::TimePeriod) + u' ' + Moment(r.SeriesY.Times.at(0)) + u" - "_s + Moment(r.SeriesY.Times.at(1));
}

// The curve's label: 6.2 is named like the humidity loggers here.
QString CurveLabel(float code) {
    if (code == V62)
        return LangText(Text::Ravun);
    // Id 0 means a code outside the label table; its bare number then stands as its name.
    const int32_t label = TypeLabelId(code);
    return label == 0 ? GeneralText(code) : LangText(label);
}

QString TypePart(int32_t label) {
    return LangText(Text::Type) + u' ' + LangText(label) + u"; "_s;
}

// The middle of an X or Y caption: type, channel and extremes. A filled part ends in "; " because
// CurveCaption appends the period directly. A type without two channels of its own gives an empty
// part, and the caption goes from the head straight to the period.
QString ChannelPart(const LoggerRecord& r, Channel channel) {
    const float code = r.LoggerVersion;
    const bool x = channel == Channel::X;
    const auto m = [&](const QString& unit) { return MaxMinText(ChannelExtremes(r, x ? 0 : 1), unit) + u"; "_s; };
    // X and Y show the same figures here, since ChannelExtremes ignores the channel for this type;
    // only the wording differs.
    if (code == V45) {
        if (x)
            return LangText(Text::DataColon) + u' ' + TypePart(Text::TempEvent) + m(r.Unit);
        return u' ' + LangText(Text::EventColon) + LangText(Text::TempEvent) + u"; "_s + m(r.Unit);
    }
    if (code == V51)
        return TypePart(Text::RavunOne) +
               (x ? LangText(Text::HumidityColon) + u' ' + m(LangText(Text::Percent))
                  : LangText(Text::TemperatureColon) + u' ' + m(LangText(Text::DegreesC)));
    if (Is(code, {V52, V53}))
        return TypePart(Text::Ravun) + (x ? LangText(Text::Ravun) + u' ' + m(LangText(Text::Percent))
                                          : LangText(Text::TemperatureColon) + u' ' + m(LangText(Text::DegreesC)));
    if (AccelerationTypes(code))
        return LangText(x ? Text::CommaTemperature : Text::CommaAcceleration) + u"; "_s + TypePart(Text::Brind) +
               m(r.Unit);
    if (code == V83)
        return TypePart(Text::Drive) + (x ? LangText(Text::Measurements) + u' ' + m(LangText(Text::KiloAmperesX))
                                          : LangText(Text::SleepActivity) + u' ' + m(LangText(Text::KiloAmperesY)));
    return {};
}

// The legend's own label table: 9.1 and unknown codes have none.
int32_t LegendLabelId(float code) {
    return code == V91 ? 0 : TypeLabelId(code);
}

} // namespace

Extremes ChannelExtremes(const LoggerRecord& r, int channel) {
    // Two columns exist only with both channels on, and never for V45. Channel 1 then reads column
    // 1; with Y alone on, the same channel 1 reads column 0, the single one held.
    const bool columns = r.ChannelSet == SeriesValues::BothChannels && r.LoggerVersion != V45;
    const int32_t held = columns ? SeriesValues::BothChannels : 0;
    const int32_t column = columns ? channel : 0;
    // The first row of SeriesY holds the maximum and that of SeriesX the minimum, so these two
    // names do not stand for the Y and X channels here.
    return {SeriesValues::Value(r.SeriesY, held, 0, column), SeriesValues::Value(r.SeriesX, held, 0, column)};
}

QString MaxMinText(const Extremes& e, const QString& unit) {
    return LangText(Text::Max) + u' ' + GeneralText(e.max) + u' ' + unit + u" / "_s + LangText(Text::Min) + u' ' +
           GeneralText(e.min) + u' ' + unit;
}

QString IntervalText(const LoggerRecord& r) {
    // TimeFormat is turned into Qt's own pattern first, as toString understands no other.
    return r.SampleInterval.Time().toString(LocaleService::QtTimePattern(modGlobal.TimeFormat));
}

// A record with channel lines gets a leading word, and a single series shows the bare name or ID.
// Without a name the ID stands in for it, with a different leading word.
QString LegendName(const LoggerRecord& r) {
    const bool lines = r.ChannelSet != 0;
    if (r.LoggerName.isEmpty())
        return lines ? LangText(Text::LoggerIDLabel) + u' ' + r.LoggerID : r.LoggerID;
    const QString named = r.LoggerName + u" ("_s + r.LoggerID + u')';
    return lines ? LangText(Text::Logger) + u' ' + named : named;
}

// Captions are filled only for the types with two channels; for the others both stay null strings.
// The extra line is set for V93 alone, with the counter reading in the record's own number format.
LegendType LegendTypeOf(const LoggerRecord& r) {
    const float code = r.LoggerVersion;
    LegendType type;
    const int32_t label = LegendLabelId(code);
    type.typeText = LangText(Text::Type) + u' ' + (label == 0 ? QString() : LangText(label));
    if (code == V45) {
        type.captionX = LangText(Text::Data);
        type.captionY = LangText(Text::Events);
    } else if (HumidityTypes(code)) {
        type.captionX = LangText(Text::Humidity);
        type.captionY = LangText(Text::TemperatureLine);
    } else if (AccelerationTypes(code)) {
        type.captionX = LangText(Text::Temperature);
        type.captionY = LangText(Text::Acceleration);
    } else if (code == V83) {
        type.captionX = LangText(Text::Measurements);
        type.captionY = LangText(Text::SleepActivity);
    } else if (code == V93) {
        type.extraLine = LangText(Text::CounterReading) + u' ' + NumberFormat(r.NumberFormat)(r.CounterReading) + u' ' +
                         r.Unit;
    }
    return type;
}

std::optional<QString> LegendPeriod(const LoggerRecord& r) {
    if (r.LoggerVersion == V90)
        return std::nullopt;
    return LangText(Text::Period) + u' ' + IntervalText(r);
}

// Fills the lines that ChannelSet calls for and leaves the rest unset. Unset differs from empty:
// V45 with both channels gets a Y line that exists but has no text. A ChannelSet outside the
// cases, or a type without wording for its channel, leaves the lines unset.
LegendMinMax LegendMinMaxOf(const LoggerRecord& r) {
    const float code = r.LoggerVersion;
    // Prefix 0 means no leading word, otherwise the text and a colon go before the figures.
    const auto text = [&r](int channel, const QString& unit, int32_t prefix = 0) {
        const QString head = prefix == 0 ? QString() : LangText(prefix) + u": "_s;
        return head + MaxMinText(ChannelExtremes(r, channel), unit);
    };
    const QString percent = LangText(Text::Percent);
    const QString degrees = LangText(Text::DegreesC);
    LegendMinMax texts;
    switch (r.ChannelSet) {
    case 0:
        texts.main = text(0, r.Unit);
        break;
    case 1:
    case 2: {
        // With one channel on, the series holds a single column, so Y is also read as channel 0; x
        // picks only the line, the unit and the prefix.
        const bool x = r.ChannelSet == 1;
        std::optional<QString>& line = x ? texts.x : texts.y;
        if (HumidityTypes(code))
            line = text(0, x ? percent : degrees);
        else if (AccelerationTypes(code))
            line = text(0, r.Unit, x ? Text::Temperature : Text::Acceleration);
        else if (code == V83)
            line = text(0, LangText(x ? Text::KiloAmperesX : Text::KiloAmperesY));
        break;
    }
    case SeriesValues::BothChannels:
        if (code == V45) {
            // V45 keeps one pair of extremes for both channels, so it is shown once, on the X
            // line.
            texts.x = text(0, r.Unit);
            texts.y = QString();
        } else if (HumidityTypes(code)) {
            // Both columns are held now, so X reads channel 0 and Y channel 1.
            texts.x = text(0, percent);
            texts.y = text(1, degrees);
        } else if (AccelerationTypes(code)) {
            texts.x = text(0, code == V62 ? degrees : r.Unit, Text::Temperature);
            texts.y = text(1, r.Unit, Text::Acceleration);
        } else if (code == V83) {
            texts.x = text(0, LangText(Text::KiloAmperesX));
            texts.y = text(1, LangText(Text::KiloAmperesY));
        }
        break;
    default:
        break;
    }
    return texts;
}

// The period and the interval close every caption, whichever the channel. The main curve names its
// type through CurveLabel and takes the record's unit, while X and Y leave type, channel and unit
// to ChannelPart.
QString CurveCaption(const LoggerRecord& r, Channel channel) {
    const QString tail = TimePeriod(r) + u"; "_s + LangText(Text::Period) + u' ' + IntervalText(r);
    if (channel == Channel::Main)
        return Head(r) + u"; "_s + LangText(Text::Type) + u' ' + CurveLabel(r.LoggerVersion) + u"; "_s +
               MaxMinText(ChannelExtremes(r, 0), r.Unit) + u"; "_s + tail;
    return Head(r) + u"; "_s + ChannelPart(r, channel) + tail;
}

} // namespace ui
