/*
 * Edits the module's lists of sets, separators and tool tips and fits the view to what the sets
 * hold. An ordinary set enters without points; SetValuesOf gives it arrays with their extent and
 * summary, and RescanRanges then works from the extents. The edits do not start that scan
 * themselves, so the ranges stay as they were until it runs. New points come as new arrays put
 * into the record, because a drawing may still share the old ones.
 */
#include "GraphDataSets.h"

#include "GraphDateTime.h"
#include "ValueSummary.h"

#include <QDate>
#include <QFile>

#include <algorithm>
#include <cmath>

namespace graph {
namespace {

// One above the last record's id, which is the highest as long as records are appended. After 1,
// 2, 3 the removal of 2 leaves 4 as the next id, while the removal of 3 gives 3 out again.
template <typename Record, typename Id> int32_t NextID(const std::vector<Record>& list, Id Record::*id) {
    return list.empty() ? 1 : list.back().*id + 1;
}

// The low starts far above the high, so that the first ordinary value replaces both.
constexpr double kStartMin = 1000000.0;
constexpr double kStartMax = -1000000.0;
constexpr int32_t kLargestScale = 100;
constexpr int32_t kSmallestScale = 1;
constexpr int32_t kThresholdScale = 90;
constexpr int kTwoChannelLine = 7;
constexpr qint64 kLineBuffer = 50; // 49 characters and the end

// Needs a count of zero or more, since a negative one would turn into a huge size. Three source
// values and a count of 5 give two zeros at the end; ten values give their first five.
PointArray CopyPoints(std::span<const double> source, int32_t count) {
    const size_t size = static_cast<size_t>(count);
    auto copy = std::make_shared<std::vector<double>>();
    copy->reserve(size);
    copy->assign(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(std::min(source.size(), size)));
    copy->resize(size, 0.0);
    return copy;
}

bool NonDecreasing(const std::vector<double>& dates) {
    // The negated comparison makes a NaN on either side fail, so {1, 1, 2} passes and {1, NaN}
    // does not. A single date is compared with nothing, which is why the return tests the first
    // one for NaN.
    for (size_t i = 1; i < dates.size(); ++i)
        if (!(dates[i - 1] <= dates[i]))
            return false;
    return dates.empty() || !std::isnan(dates.front());
}

// The order of the arguments matters: std::min and std::max return the first one when a comparison
// with NaN is false, so a NaN leaves the extent as it was.
PointExtent ExtentOf(const std::vector<double>& dates, const std::vector<double>& values) {
    PointExtent extent;
    for (const double date : dates) {
        extent.Xmin = std::min(extent.Xmin, date);
        extent.Xmax = std::max(extent.Xmax, date);
    }
    for (const double value : values) {
        extent.Ymin = std::min(extent.Ymin, value);
        extent.Ymax = std::max(extent.Ymax, value);
    }
    return extent;
}

// Keeps the order flag and the extent in step with the arrays. Both are computed before the moves,
// which leave the parameters empty. Count and Summary remain the caller's task.
void TakePoints(SetRecord& set, PointArray dates, PointArray values) {
    set.DatesSorted = NonDecreasing(*dates);
    set.Extent = ExtentOf(*dates, *values);
    set.Dates = std::move(dates);
    set.Values = std::move(values);
}

// Raises and does not lower: the decimals fall again when RescanRanges starts them from 0.
void RaiseTo(int32_t& decimals, int32_t setRound) {
    decimals = std::max(decimals, setRound);
}

} // namespace

int32_t AddSetRecord(GraphModule& module, const QString& caption, OleColor color, bool bigPoints,
                     int32_t alwaysBigPoints) {
    // A true passed as -1 has all bits set and would also choose the right axis; as 1 it means big
    // points alone.
    if (alwaysBigPoints < 0)
        alwaysBigPoints = 1;
    SetRecord set;
    set.setID = NextID(module.SetList, &SetRecord::setID);
    set.Caption = caption;
    set.Color = color;
    set.BigPoints = bigPoints;
    // Two flags in one number: 2 is the right axis without permanent big points, 3 is both.
    set.AlwaysBigPoints = (alwaysBigPoints & 1) != 0;
    set.RightAxis = (alwaysBigPoints & 2) != 0;
    module.SetList.push_back(set);
    return set.setID;
}

int32_t AddThresholdSet(GraphModule& module, OleColor color, int32_t visible, bool bigPoints, double value) {
    SetRecord set;
    set.setID = NextID(module.SetList, &SetRecord::setID);
    set.Color = color;
    set.BigPoints = bigPoints;
    set.Visible = (visible & 1) != 0;
    set.RightAxis = (visible & 2) != 0;
    set.IsThreshold = true;
    // Counts in the range scan like the scale of another set: where 90 is the smallest, a value
    // range of 9 grows to 10.
    set.setScaleValue = kThresholdScale;
    set.setRound = 0;
    const double first = CurrentOleDate();
    const double second = CurrentOleDate();
    TakePoints(set, std::make_shared<const std::vector<double>>(std::vector<double>{first, second}),
               std::make_shared<const std::vector<double>>(std::vector<double>{value, value}));
    // The scan passes over sets without values and stretches thresholds of at least two points, so
    // both fields are needed. No Summary is made here.
    set.Count = 2;
    set.HasValues = true;
    module.SetList.push_back(set);
    return set.setID;
}

int32_t AddSeparatorRecord(GraphModule& module, int32_t setID, int32_t index) {
    const int32_t id = NextID(module.SeparatorList, &SeparatorRecord::SeparatorID);
    module.SeparatorList.push_back({id, setID, index});
    return id;
}

// The pointer leads into the vector: adding or removing a set can make it dangle, so look the set
// up again afterwards.
SetRecord* FindSet(GraphModule& module, int32_t setID) {
    const auto found = std::find_if(module.SetList.begin(), module.SetList.end(),
                                    [&](const SetRecord& s) { return s.setID == setID; });
    return found == module.SetList.end() ? nullptr : &*found;
}

void SetValuesOf(GraphModule& module, int32_t setID, std::span<const double> dates,
                 std::span<const double> values, int32_t count, int32_t setScaleValue, int32_t setRound) {
    // A negative count becomes 0: the set then has empty arrays but still counts as having values.
    count = std::max(count, 0);
    for (SetRecord& set : module.SetList) {
        if (set.setID != setID)
            continue;
        TakePoints(set, CopyPoints(dates, count), CopyPoints(values, count));
        // Built from the arrays just taken, so it has to follow TakePoints.
        set.Summary = std::make_shared<const ValueSummary>(*set.Values);
        set.Count = count;
        set.HasValues = true;
        // Keeps the scale from 1 to 100, so 0 becomes 1 and the scan's division stays defined.
        set.setScaleValue = std::clamp(setScaleValue, kSmallestScale, kLargestScale);
        set.setRound = setRound;
        RaiseTo(set.RightAxis ? module.RightDecimals : module.LeftDecimals, setRound);
    }
}

// Searches from the end: among sets with the same id the last one goes, while FindSet returns the
// first.
bool RemoveSetRecord(GraphModule& module, int32_t setID) {
    auto& sets = module.SetList;
    const auto found =
        std::find_if(sets.rbegin(), sets.rend(), [&](const SetRecord& s) { return s.setID == setID; });
    const bool removed = found != sets.rend();
    if (removed) {
        std::erase_if(module.ToolTipList, [&](const ToolTipRecord& t) { return t.setID == setID; });
        // The base of a reverse iterator lies one element behind the one it shows, hence the step
        // before converting.
        sets.erase(std::next(found).base());
    }
    // Outside the condition because a separator may carry an id that no set has.
    std::erase_if(module.SeparatorList, [&](const SeparatorRecord& s) { return s.setID == setID; });
    return removed;
}

int32_t AddToolTipRecord(GraphModule& module, int32_t setID, int32_t index, const QString& text,
                         int32_t alignment) {
    const int32_t id = NextID(module.ToolTipList, &ToolTipRecord::TipID);
    module.ToolTipList.push_back({id, setID, index, alignment, text});
    return id;
}

void RemoveToolTipRecord(GraphModule& module, int32_t tipID) {
    auto& tips = module.ToolTipList;
    const auto found =
        std::find_if(tips.rbegin(), tips.rend(), [&](const ToolTipRecord& t) { return t.TipID == tipID; });
    if (found != tips.rend())
        tips.erase(std::next(found).base());
}

void RescanRanges(GraphModule& module, bool& rightAxisUsed) {
    GraphRange& view = module.ViewRange;
    // Without sets the value bounds return to their defaults; the time bounds, the full range and
    // the history stay untouched.
    if (module.SetList.empty()) {
        view.Ymax = view.Y2max = EmptyYmax;
        view.Ymin = view.Y2min = EmptyYmin;
        module.LeftDecimals = module.RightDecimals = 0;
        rightAxisUsed = false;
        return;
    }
    // Must come before the view and the flag change, since the snapshot needs the old bounds and
    // the old use of the right axis. With an empty history nothing is pushed.
    if (module.HistoryTop >= 0)
        PushZoomSnapshot(module, rightAxisUsed);

    // Each high starts below its low, for the times the year 1000 against 3000, so that the sets'
    // extents replace them.
    GraphRange r{kStartMax,
                 kStartMin,
                 kStartMax,
                 kStartMin,
                 OleDateFrom(QDateTime(QDate(1000, 1, 1), QTime(0, 0))),
                 OleDateFrom(QDateTime(QDate(3000, 1, 1), QTime(0, 0)))};
    module.LeftDecimals = module.RightDecimals = 0;
    rightAxisUsed = false;
    int32_t smallestScale = kLargestScale;
    for (const SetRecord& set : module.SetList) {
        if (!set.HasValues)
            continue;
        if (set.RightAxis) {
            RaiseTo(module.RightDecimals, set.setRound);
            rightAxisUsed = true;
        } else {
            RaiseTo(module.LeftDecimals, set.setRound);
        }
        smallestScale = std::min(smallestScale, set.setScaleValue);
        double& low = set.RightAxis ? r.Y2min : r.Ymin;
        double& high = set.RightAxis ? r.Y2max : r.Ymax;
        // A threshold's value widens its axis, but its times do not count: they are derived from
        // the other sets below.
        if (!set.IsThreshold) {
            r.Xmin = std::min(r.Xmin, set.Extent.Xmin);
            r.Xmax = std::max(r.Xmax, set.Extent.Xmax);
        }
        low = std::min(low, set.Extent.Ymin);
        high = std::max(high, set.Extent.Ymax);
    }
    // A second pass, because the time range is final only after all sets have been read.
    for (SetRecord& set : module.SetList) {
        if (!set.HasValues || !set.IsThreshold || set.Count < 2)
            continue;
        // A drawing may still hold the old arrays: the line gets new ones.
        auto dates = std::make_shared<std::vector<double>>(*set.Dates);
        (*dates)[0] = r.Xmin;
        (*dates)[1] = r.Xmax;
        TakePoints(set, std::move(dates), set.Values);
    }
    // Equal bounds would leave a range of zero height: a constant 5 is shown from 4 to 6.
    if (r.Ymin == r.Ymax) {
        r.Ymin -= 1;
        r.Ymax += 1;
    }
    if (r.Xmin == r.Xmax) {
        r.Xmin -= 1;
        r.Xmax += 1;
    }
    const double range = r.Ymax - r.Ymin;
    // The scale is the percentage of the height that the values fill, the rest being split between
    // top and bottom. With a scale of 80, values from 0 to 80 get a margin of 10 and a view from
    // -10 to 90. The left axis alone is widened.
    const double margin = smallestScale > 0 ? (range * 100 / smallestScale - range) * 0.5 : 0.0;
    r.Ymin -= margin;
    r.Ymax += margin;

    view = r;
    module.FullRange.Ymax = r.Ymax;
    module.FullRange.Ymin = r.Ymin;
    module.FullRange.Xmax = r.Xmax;
    module.FullRange.Xmin = r.Xmin;
}

bool FileHasTwoChannels(const QString& file) {
    if (file.isEmpty())
        return false;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // Lines are read into a buffer of 49 characters: a longer line counts as several.
    char line[kLineBuffer] = {};
    // A file that ends before the seventh read has no second channel. A line of 60 characters
    // takes two of the seven reads.
    for (int n = 1; n <= kTwoChannelLine; ++n)
        if (f.readLine(line, kLineBuffer) <= 0)
            return false;
    // The file is opened without text translation, so a blank line can end in either form. A line
    // holding just a space counts as not empty.
    const QByteArray seventh(line);
    return !seventh.isEmpty() && seventh != "\n" && seventh != "\r\n";
}

} // namespace graph
