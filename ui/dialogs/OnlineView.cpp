/*
 * Turns a live reply into the text the online view shows, along with the caption and layout values
 * of each logger type. The record's type code selects a table row and, in OnlineValueText, the
 * decoder and the form of the text. Number pattern and unit come from the record for some types
 * and are fixed for others. A decoder without a result leads to a placeholder with the type's
 * number of lines, so the display keeps its height.
 */
#include "OnlineView.h"

#include "OnlineDecoders.h"

#include "core/GlobalState.h"
#include "data/NumberFormat.h"
#include "logger/LoggerBytes.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace online {
namespace {

constexpr int32_t kKb = 190;
constexpr int32_t kNoValue = 218;
constexpr int32_t kPercent = 251;
constexpr int32_t kDegrees = 131;
constexpr int32_t kTemperature = 278;
constexpr int32_t kAcceleration = 279;
constexpr int32_t kRevolutions = 385;
constexpr int32_t kHours = 386;
constexpr int32_t kFieldStrength = 412;
constexpr int32_t kNotPossible = 927;

struct TypeRow {
    float Code;
    OnlineType Type;
};

// In the order the types are tested; the first match wins.
const TypeRow kTypes[] = {
    {1.5f, {145, 1000, 36, 1, 1, 4500, 8}}, {3.0f, {147, 1000, 36, 1, 1, 4500, 7}},
    {4.0f, {146, 1000, 36, 1, 1, 4500, 8}}, {4.1f, {146, 1000, 36, 1, 1, 4500, 8}},
    {4.2f, {146, 1000, 36, 1, 1, 4500, 8}}, {4.3f, {390, 1000, 36, 1, 1, 4500, 8}},
    {4.5f, {352, 1000, 36, 1, 1, 4500, 8}}, {5.0f, {149, 1000, 36, 1, 1, 4500, 7}},
    {5.1f, {364, 1100, 20, 2, 2, 4500, 8}}, {5.2f, {392, 1100, 20, 2, 2, 4500, 10}},
    {5.3f, {392, 1100, 20, 2, 2, 4500, 10}}, {6.1f, {148, 1100, 20, 2, 2, 4500, 12}},
    {6.2f, {148, 1100, 20, 2, 2, 4500, 10}}, {8.0f, {312, 1000, 36, 1, 1, 4500, 7}},
    {8.1f, {178, 1000, 36, 1, 1, 6500, 8}}, {8.2f, {178, 1000, 36, 1, 1, 6500, 8}},
    {8.3f, {409, 1100, 20, 2, 2, 4500, 8}}, {9.0f, {371, 1000, 36, 1, 1, 4500, 10}},
    {9.1f, {384, 1600, 20, 2, 2, 10000, 12}}, {9.3f, {404, 1100, 20, 2, 2, 4500, 12}},
    {3.1f, {923, 1100, 36, 1, 2, 4500, 12}},
};

const QString kNewLine = u"\n"_s;

// A value in a pattern, a blank and a unit.
QString WithUnit(double value, const QString& pattern, const QString& unit) {
    return NumberFormat(pattern)(value) + u' ' + unit;
}

// A humidity logger's marker stands for no reading: shown as the placeholder.
QString OrNoValue(double value, double marker, const QString& pattern, const QString& unit) {
    // Exact comparison works because the decoder returns the marker constant itself, without any
    // arithmetic on it.
    return value == marker ? LangText(kNoValue) : WithUnit(value, pattern, unit);
}

bool CannotMeasure(std::string_view reply) {
    // Counted from 0, so this is the byte the decoders call position 5.
    constexpr std::size_t kFirstPayloadByte = 4;
    constexpr uint16_t kNoCount = 0xFFFF;
    return logger::Unsigned16At(reply, kFirstPayloadByte) == kNoCount;
}

QString Counts(const TwoValues& v, const LoggerRecord& r) {
    return WithUnit(v.First, r.NumberFormat, r.Unit) + kNewLine + WithUnit(v.Second, r.NumberFormat, r.Unit);
}

} // namespace

OnlineType TypeOf(float LoggerVersion) {
    // The codes are compared as floats with float literals; a double 4.1 would not equal the
    // stored 4.1f.
    for (const TypeRow& row : kTypes)
        if (row.Code == LoggerVersion)
            return row.Type;
    return {};
}

// The breaks stand only between lines, so two lines hold one break, and a count of 0 gives an
// empty text.
QString Placeholder(int Lines) {
    QStringList lines;
    for (int k = 0; k < Lines; ++k)
        lines << LangText(kNoValue);
    return lines.join(kNewLine);
}

QString TypeCaption(const LoggerRecord& Record) {
    const int32_t caption = TypeOf(Record.LoggerVersion).Caption;
    // A type without a caption is shown by its number instead.
    const QString type = caption ? LangText(caption) : GeneralText(Record.LoggerVersion);
    return type + u" ("_s + QString::number(Record.MemorySize) + u' ' + LangText(kKb) + u')';
}

ValueText OnlineValueText(std::string_view Reply, LoggerRecord& Record) {
    // The formatting below reads through this const name; only the 9.0 branch passes the
    // changeable record on, because its decoder stores the current reading there.
    const LoggerRecord& r = Record;
    const float type = r.LoggerVersion;
    const QString noValue = Placeholder(TypeOf(type).TickLines);
    // Decoders that return a plain double fit in too, as it converts to a filled optional; only an
    // empty one brings the placeholder.
    const auto one = [&](std::optional<double> value) {
        return ValueText{value ? WithUnit(*value, r.NumberFormat, r.Unit) : noValue};
    };
    // Type 3.0 does not use the helper because its unit follows the number without a blank.
    if (type == 3.0f)
        return {NumberFormat(r.NumberFormat)(DecodeOnlineValue_30(Reply, r)) + r.Unit};
    if (type == 4.0f || type == 4.1f || type == 4.2f)
        return one(DecodeOnlineValue_40(Reply, r));
    if (type == 4.3f)
        return one(DecodeOnlineValue_43(Reply, r));
    if (type == 4.5f)
        return one(DecodeOnlineValue_45(Reply, r));
    if (type == 5.0f)
        return one(DecodeOnlineValue_50(Reply, r));
    if (type == 5.1f) {
        const TwoValues v = DecodeOnlineValue_51(Reply);
        return {WithUnit(v.First, u"0"_s, LangText(kPercent)) + kNewLine +
                WithUnit(v.Second, u"0.0"_s, LangText(kDegrees))};
    }
    if (type == 5.2f || type == 5.3f) {
        // Each value is checked against its own marker, so a valid temperature still shows beside
        // a missing humidity.
        const TwoValues v = DecodeOnlineValue_52(Reply);
        return {OrNoValue(v.First, kNoHumidity, r.NumberFormat, LangText(kPercent)) + kNewLine +
                OrNoValue(v.Second, kNoTemperature, r.NumberFormat, LangText(kDegrees))};
    }
    if (type == 6.1f) {
        const std::optional<TwoValues> v = DecodeOnlineValue_61(Reply, r);
        if (!v)
            return {noValue};
        return {LangText(kTemperature) + u' ' + WithUnit(v->First, r.NumberFormat, r.Unit) + kNewLine +
                LangText(kAcceleration) + u' ' + WithUnit(v->Second, r.NumberFormat, r.Unit)};
    }
    if (type == 6.2f) {
        const TwoValues v = DecodeOnlineValue_62(Reply);
        // The first line has a fixed degree unit, since the record has just one unit and the
        // second line uses it.
        return {WithUnit(v.First, r.NumberFormat, LangText(kDegrees)) + kNewLine + u' ' +
                WithUnit(v.Second, r.NumberFormat, r.Unit)};
    }
    if (type == 8.0f)
        return one(DecodeOnlineValue_80(Reply, r));
    if (type == 8.1f)
        return one(DecodeOnlineValue_81(Reply, r));
    if (type == 8.2f)
        return one(DecodeOnlineValue_82(Reply, r));
    if (type == 8.3f) {
        const std::optional<double> first = DecodeOnlineValue_83(Reply, r);
        if (!first)
            return {noValue};
        // The reply is decoded for one value only; the second line stays a placeholder to keep the
        // two-line layout.
        return {WithUnit(*first, r.NumberFormat, LangText(kFieldStrength)) + kNewLine + LangText(kNoValue)};
    }
    if (type == 9.0f)
        return one(DecodeOnlineValue_90(Reply, Record));
    if (type == 9.1f) {
        const TwoValues v = DecodeOnlineValue_91(Reply);
        // Whole numbers are shown whatever pattern the record holds, and the text has three lines,
        // not two.
        return {u"QRM-Spindel: 1.5056-1"_s + kNewLine + u"Gesamte Umdrehungen: "_s +
                WithUnit(v.First, u"0"_s, LangText(kRevolutions)) + kNewLine + u"Gesamte Betriebszeit: "_s +
                WithUnit(v.Second, u"0"_s, LangText(kHours))};
    }
    if (type == 9.3f || type == 3.1f) {
        const TwoValues v = type == 9.3f ? DecodeOnlineValue_93(Reply, r) : DecodeOnlineValue_31(Reply);
        // Only the first count is tested, and after decoding, so a reply too short for the second
        // count raises its error before this message can appear. The single blank keeps the first
        // line, which puts the message on the second.
        if (CannotMeasure(Reply))
            return {u" "_s + kNewLine + LangText(kNotPossible), true};
        return {Counts(v, r)};
    }
    // Reached by unknown types and by 1.5, which has a table row but no decoder.
    return {};
}

} // namespace online
