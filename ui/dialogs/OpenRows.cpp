/*
 * Turns a file header into a row of the open dialog's list. Texts and sort keys are built side by
 * side, since formatted dates do not sort in time order; SortsBefore later compares two keys of
 * one column.
 */
#include "OpenRows.h"

#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "core/LoggerTypes.h"

namespace ui {

namespace {

constexpr int32_t kUnknown = 237;
constexpr int64_t kSecondsPerDay = 86400;

} // namespace

QString OpenTypeLabel(float code) {
    const int32_t label = TypeLabelId(code);
    // Six significant digits hide the float's rounding error: 0.1f shows as 0.1, not 0.100000001.
    return label != 0 ? LangText(label) : LocaleService::Current().toString(static_cast<double>(code), 'g', 6);
}

QString SampleTimeText(OleDate time) {
    if (time.Value() == 0.0)
        return LangText(kUnknown);
    return time.Date().toString(modGlobal.DateFormat) + u' ' + LocaleService::LongTimeText(time.Time());
}

QString IntervalText(int64_t seconds) {
    if (seconds == 0)
        return LangText(kUnknown);
    // Whole days drop out: 90000 seconds show as 01:00:00 and 86400 as midnight. The remainder
    // also fits the int that addSecs takes.
    return QTime(0, 0)
        .addSecs(static_cast<int>(seconds % kSecondsPerDay))
        .toString(LocaleService::QtTimePattern(modGlobal.TimeFormat));
}

OpenRow OpenRowOf(const FileHeader& header) {
    const QString type = OpenTypeLabel(header.TypeCode);
    return {{header.LoggerID, header.LoggerName, type, SampleTimeText(header.First), SampleTimeText(header.Last),
             IntervalText(header.IntervalSeconds)},
            {header.LoggerID, header.LoggerName, type, header.First.Value(), header.Last.Value(),
             static_cast<qlonglong>(header.IntervalSeconds)}};
}

bool SortsBefore(const QVariant& a, const QVariant& b) {
    // The type of a alone picks the comparison, so both keys must come from the same column.
    if (a.typeId() == QMetaType::QString)
        return a.toString().compare(b.toString(), Qt::CaseInsensitive) < 0;
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

} // namespace ui
