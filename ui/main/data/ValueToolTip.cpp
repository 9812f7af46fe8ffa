/*
 * Builds the text shown for one point of a graph set, as lines joined by CR and LF. The set id is
 * compared with the record's SetIDX and SetIDY to choose the channel, and the logger version then
 * picks one of three layouts: types with two sets, V90 with its events, and the rest with a single
 * column. Point indexes are shifted by the record's IndexOffset before they reach the series, and
 * the small helpers put caption, value and unit together.
 */
#include "ValueToolTip.h"

#include "core/ErrorBox.h"
#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "core/LoggerRecord.h"
#include "core/LoggerTypes.h"
#include "core/SeriesValues.h"
#include "data/NumberFormat.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace ui {
namespace {

using namespace LoggerType;

namespace Text {
constexpr int32_t Logger = 128;
constexpr int32_t Time = 129;
constexpr int32_t Value = 130;
constexpr int32_t DegreesC = 131;
constexpr int32_t Percent = 251;
constexpr int32_t Temperature = 267;
constexpr int32_t Acceleration = 268;
constexpr int32_t Event = 356;
constexpr int32_t Ignition = 378;
constexpr int32_t IgnitionOn = 379;
constexpr int32_t IgnitionOff = 380;
constexpr int32_t KiloAmperesX = 412;
constexpr int32_t KiloAmperesY = 413;
} // namespace Text

constexpr int16_t kIgnitionOnBit = 0x80;

// A date as the regional short date and long time; midnight shows the date only.
QString DateText(OleDate t) {
    const QTime time = t.Time();
    const QString date = LocaleService::ShortDateText(t.Date());
    return time == QTime(0, 0) ? date : date + u' ' + LocaleService::LongTimeText(time);
}

QString T(OleDate t) {
    return LangText(Text::Time) + u' ' + DateText(t) + u' ';
}

QString Formatted(double v, const QString& format) {
    return NumberFormat(format)(v);
}

QString V(double v, const QString& format, const QString& unit) {
    return LangText(Text::Value) + u' ' + Formatted(v, format) + u' ' + unit + u' ';
}

template <class T> const T& At(const std::vector<T>& values, int64_t k) {
    // The test must come before the cast, which would turn -1 into a huge index; the upper end is
    // left to at().
    if (k < 0)
        throw RuntimeError(ErrorNumber::SubscriptOutOfRange, "Subscript out of range");
    return values.at(static_cast<size_t>(k));
}

} // namespace

QString ValueToolTipText(const LoggerRecord& r, int32_t setID, int32_t Index, const QString& legendName) {
    // Widened to 64 bits before the addition, so a large Index plus the offset cannot overflow.
    const int64_t p = static_cast<int64_t>(Index) + r.IndexOffset;
    const float code = r.LoggerVersion;
    const QString name = legendName.trimmed() + u' ';
    const bool x = setID == r.SetIDX;
    const bool y = !x && setID == r.SetIDY;
    // A negative point becomes a huge one, which the accessor refuses.
    const size_t sample = static_cast<size_t>(p);
    const auto channelValue = [&](int32_t channel) {
        // A series stored for one channel is read at column 0 whichever channel is asked for; only
        // a series with both uses 0 for X and 1 for Y.
        const int32_t column = r.ChannelSet == SeriesValues::BothChannels ? channel : 0;
        return SeriesValues::Value(r.Series, r.ChannelSet, sample, column);
    };
    const auto oneColumn = [&] { return SeriesValues::Value(r.Series, 0, sample, 0); };
    const QString percent = LangText(Text::Percent);
    const QString degrees = LangText(Text::DegreesC);
    QStringList lines{name};

    if (code == V45 || code == V51 || code == V52 || code == V53 || code == V61 || code == V62 || code == V83) {
        // A set of the record that is neither its X nor its Y set gets the name line alone, and no
        // series is read.
        if (!x && !y)
            return name;
        if (code == V61 || code == V62)
            lines.push_back(LangText(x ? Text::Temperature : Text::Acceleration));
        // The Y points of V45 are events, so p counts in EventTimes and Events here, not in the
        // samples. An event with a blank name shows its code. The return leaves only the X set of
        // V45 for the code below.
        if (code == V45 && y) {
            lines.push_back(T(At(r.Series.EventTimes, p)));
            const EventRecord& event = At(r.Series.Events, p);
            const QString what = event.Name.trimmed().isEmpty() ? QString::number(event.Code) : event.Name;
            lines.push_back(LangText(Text::Event) + u' ' + what + u' ');
            return lines.join(u"\r\n"_s);
        }
        lines.push_back(T(At(r.Series.Times, p)));
        if (code == V45)
            lines.push_back(V(oneColumn(), r.NumberFormat, r.Unit));
        else if (code == V51)
            lines.push_back(x ? V(channelValue(0), u"0"_s, percent) : V(channelValue(1), u"0.0"_s, degrees));
        else if (code == V52 || code == V53)
            lines.push_back(V(channelValue(x ? 0 : 1), r.NumberFormat, x ? percent : degrees));
        else if (code == V83)
            lines.push_back(V(channelValue(x ? 0 : 1), r.NumberFormat,
                              LangText(x ? Text::KiloAmperesX : Text::KiloAmperesY)));
        else if (y)
            lines.push_back(V(channelValue(1), r.NumberFormat, r.Unit));
        else if (code == V62)
            lines.push_back(LangText(Text::Value) + u' ' + Formatted(channelValue(0), r.NumberFormat) + u' ' + degrees);
        else
            lines.push_back(LangText(Text::Value) + u' ' + Formatted(channelValue(0), r.NumberFormat) + u' ');
        return lines.join(u"\r\n"_s);
    }
    if (code == V90) {
        // A V90 point does not hold its value but the index of its event: if IntValues holds 2 at
        // p, the time, value and ignition state all come from event entry 2.
        const int32_t j = At(r.Series.IntValues, p);
        const EventRecord& event = At(r.Series.Events, j);
        lines.push_back(T(At(r.Series.EventTimes, j)));
        lines.push_back(V(At(r.Series.EventValues, j), r.NumberFormat, r.Unit));
        // Only bit 0x80 decides between on and off, so Flags 0x81 reads as on and 0x01 as off.
        lines.push_back(LangText(Text::Ignition) +
                        LangText((event.Flags & kIgnitionOnBit) != 0 ? Text::IgnitionOn : Text::IgnitionOff) + u' ');
        return lines.join(u"\r\n"_s);
    }
    // The remaining types put the logger caption before the name already in the list, then add the
    // time and the single column's value.
    lines[0] = LangText(Text::Logger) + u' ' + name;
    lines.push_back(T(At(r.Series.Times, p)));
    lines.push_back(V(oneColumn(), r.NumberFormat, r.Unit));
    return lines.join(u"\r\n"_s);
}

} // namespace ui
