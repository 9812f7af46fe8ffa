/*
 * Builds the event name table by cutting the text into lines and each line at its single TAB, then
 * answers lookups by a linear search. Both constructors end in Load, so a file and a given text
 * follow the same rules.
 */
#include "clsEvents.h"

#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "core/Rounding.h"
#include "core/Windows1252.h"
#include "data/TextFields.h"

#include <QFile>

#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr char kFieldSeparator = '\t';

// A number as the regional settings write it, as the nearest 16-bit integer
// (halves to the even neighbour).
std::optional<int16_t> CodeOf(std::string_view field) {
    bool number = false;
    const double value = LocaleService::Current().toDouble(
        QString::fromLatin1(field.data(), static_cast<qsizetype>(field.size())), &number);
    // NaN would pass both range comparisons below, because a comparison with it is false, and its
    // cast to int16_t is undefined.
    if (!number || !std::isfinite(value))
        return std::nullopt;
    const double code = RoundHalfToEven(value);
    // The range is tested after rounding: 32767.4 becomes 32767 and is taken, 32767.5 becomes
    // 32768 and is refused.
    if (code < std::numeric_limits<int16_t>::min() || code > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(code);
}

} // namespace

clsEvents::clsEvents() {
    QFile file(modGlobal.AppPath + QStringLiteral("/Events.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray text = file.read(static_cast<qint64>(MaximumRead));
    Load(std::string_view(text.constData(), static_cast<size_t>(text.size())));
}

clsEvents::clsEvents(std::string_view text) {
    Load(text);
}

void clsEvents::Load(std::string_view text) {
    text = text.substr(0, MaximumRead);
    while (!text.empty()) {
        const size_t end = text.find('\n');
        // Without a line feed end is npos, so substr takes the whole rest and a last line without
        // an ending still counts.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const size_t tab = line.find(kFieldSeparator);
        if (tab == std::string_view::npos || line.find(kFieldSeparator, tab + 1) != std::string_view::npos)
            continue;
        const std::optional<int16_t> code = CodeOf(WithoutSpaces(line.substr(0, tab)));
        if (!code)
            continue;
        EventTable.push_back({FromWindows1252(WithoutSpaces(line.substr(tab + 1))), *code, 0});
    }
}

QString clsEvents::Name(int16_t Code) const {
    // Load keeps repeated codes in file order, which is why the first entry wins here.
    for (const EventRecord& entry : EventTable)
        if (entry.Code == Code)
            return entry.Name;
    return {};
}
