/*
 * Keeps the loggers in a vector whose indexes identify the records, so one removed from the middle
 * is reset to a free slot rather than erased, and the others keep their index. Adding, removing
 * and finding first trim the free records off the end, so even a search can shorten the vector.
 * Adding takes the lowest free slot before it grows the table, and growth may move the records, so
 * a reference must not be held across it. SetMemoryLevel works on a single record and turns a
 * status reply into fill level and colour.
 */
#include "LoggerTable.h"

#include "core/ErrorBox.h"
#include "core/GlobalState.h"
#include "core/Rounding.h"

#include <limits>

namespace {

namespace Position {
constexpr int32_t AddLogger = 43;
constexpr int32_t GetLastLoggerIndex = 50;
constexpr int32_t FindLogger = 52;
} // namespace Position

constexpr int kIdLength = 6;
constexpr int kLoggerMemoryBytes = 65520;
constexpr size_t kStatusReplyMinimum = 20;
constexpr size_t kPointerOffset = 18; // bytes 19 and 20, high byte first

struct CurveColors {
    int32_t main, x, y;
};

// The colours repeat after six records: index 7 gets those of index 1. The index must not be
// negative, as the remainder would then be a negative subscript.
CurveColors ColorsFor(int16_t index) {
    using namespace LoggerColor;
    static constexpr CurveColors kByIndex[] = {
        {Red, Red, Green},     {Blue, Green, Blue},  {Magenta, Blue, Magenta},
        {Cyan, Magenta, Cyan}, {Black, Cyan, Black}, {Green, Black, Red},
    };
    return kByIndex[index % 6];
}

// When all records are free, last stays -1 and the resize empties the table.
int16_t LastUsedIndex() {
    auto& loggers = modGlobal.Loggers;
    int last = -1;
    for (size_t i = 0; i < loggers.size(); ++i)
        if (loggers[i].Source != RecordSource::SourceFree)
            last = static_cast<int>(i);
    loggers.resize(static_cast<size_t>(last + 1));
    return static_cast<int16_t>(last);
}

void ResetRecord(LoggerRecord& r) {
    r.ChannelSet = 0;
    r.SetIDX = -1;
    r.SetIDY = -1;
    r.StatusColor = 0;
    r.LegendRow = -1;
    r.WorksRow = -1;
    r.TableRow = -1;
    r.LoggerName.clear();
    r.AdditionalInfo.clear();
    r.Job = LoggerJob::JobNone;
    r.LoggerID.clear();
    r.DataStart = -1;
    r.NumberFormat.clear();
    r.Decimals = -1;
    r.SampleWidth = -1;
    for (SeriesRecord* s : {&r.SeriesX, &r.SeriesY}) {
        s->Times.clear();
        s->Values.clear();
    }
    r.Series.Times.clear();
    r.Series.Values.clear();
    r.Series.IntValues.clear();
    r.Separators.Indexes.clear();
    r.Separators.Count = 0;
    r.SetID = -1;
    r.SampleCount = -1;
    r.CurveColor = 0;
    r.CurveBigPoints = false;
    r.IndexOffset = -1;
    r.EndMarker.clear();
    r.LoggerVersion = 0.0f;
    // This is what releases the slot: GetFreeLoggerIndex may now hand it out again.
    r.Source = RecordSource::SourceFree;
    r.State = LoggerState::StateFound;
    r.CalValues.clear();
    r.CalStep = 0;
    r.DataFile.clear();
    r.ZoomPercent = -1;
    r.SensorSupply = 0;
    r.CounterReading = 0;
    r.Current = -1;
}

bool Matches(const LoggerRecord& r, const QString& key, int32_t num, int32_t mode) {
    // The enum has a fixed underlying type, so casting an unknown mode is well defined; it matches
    // no case and ends in false.
    switch (static_cast<FindMode>(mode)) {
    case FindMode::ByID:
        return r.LoggerID == key;
    case FindMode::ByLegendRow:
        return r.LegendRow == num;
    case FindMode::ByWorksRow:
        return r.WorksRow == num;
    case FindMode::ByTableRow:
        return r.TableRow == num;
    case FindMode::BySetID:
        return r.SetID == num;
    case FindMode::BySetIDX:
        return r.SetIDX == num;
    case FindMode::BySetIDY:
        return r.SetIDY == num;
    case FindMode::ByAnySetID:
        return r.SetID == num || r.SetIDX == num || r.SetIDY == num;
    case FindMode::ByDataFile:
        return r.DataFile == key;
    }
    return false;
}

} // namespace

int16_t GetLastLoggerIndex() {
    return TrapFatal(Position::GetLastLoggerIndex, LastUsedIndex);
}

// The returned slot is still marked free. The caller must set Source before it calls another table
// function, because the next trim would drop a new record at the end, and a reused slot would be
// handed out twice.
int16_t GetFreeLoggerIndex() {
    auto& loggers = modGlobal.Loggers;
    const int16_t last = GetLastLoggerIndex();
    for (int16_t i = 0; i <= last; ++i)
        if (loggers[i].Source == RecordSource::SourceFree)
            return i;
    // The table's loops run to the last index inclusive in int16_t, so the
    // largest value never becomes an index.
    if (last >= std::numeric_limits<int16_t>::max() - 1)
        throw RuntimeError(ErrorNumber::Overflow, "Overflow");
    loggers.emplace_back();
    return static_cast<int16_t>(last + 1);
}

int16_t AddLogger(QString ID) {
    return TrapFatal(Position::AddLogger, [&] {
        // "1A2B" becomes "001A2B"; a longer ID is kept whole.
        if (ID.size() < kIdLength)
            ID = ID.rightJustified(kIdLength, u'0');
        const int16_t index = GetFreeLoggerIndex();
        // Taken only after the slot exists, since growing the vector invalidates earlier
        // references.
        LoggerRecord& r = modGlobal.Loggers[index];
        const CurveColors colors = ColorsFor(index);
        r.ChannelSet = 0;
        r.SetIDX = -1;
        r.CurveColorX = colors.x;
        r.SetIDY = -1;
        r.CurveColorY = colors.y;
        r.StatusColor = LoggerColor::WindowText;
        r.Battery = 255;
        r.LegendRow = -1;
        r.WorksRow = -1;
        r.TableRow = -1;
        r.LoggerName.clear();
        r.AdditionalInfo.clear();
        r.InfoSupported = true;
        r.Job = LoggerJob::JobNone;
        r.LoggerID = ID;
        r.DataStart = 0;
        r.NumberFormat = QStringLiteral("0.0000");
        r.Decimals = 4;
        r.SampleWidth = 0;
        for (SeriesRecord* s : {&r.SeriesX, &r.SeriesY}) {
            s->Times.assign(2, OleDate());
            s->Values.assign(2, 0.0);
        }
        r.StatusFlags = {0, 0, 0};
        r.SetID = -1;
        r.CurveColor = colors.main;
        r.CurveBigPoints = true;
        r.EndMarker.clear();
        // From here on the slot counts as used and survives trimming.
        r.Source = RecordSource::SourceAllocated;
        r.State = LoggerState::StateFound;
        r.MemorySize = 0;
        r.MemoryLevel = 0;
        r.MemoryLevelValid = false;
        r.MemoryLevelColor = 0;
        r.CalStep = 0;
        r.DataFile.clear();
        r.ZoomPercent = 0;
        r.SensorSupply = 0;
        r.CounterReading = 0;
        r.Current = -1;
        // The lookup uses the padded ID, so a key stored without its leading zeros is not found
        // and the settings stay empty.
        const auto radio = modGlobal.RadioComSettings.find(ID);
        r.RadioSettings = radio == modGlobal.RadioComSettings.end() ? QString() : radio->second;
        return index;
    });
}

void RemoveLogger(int16_t Index) {
    auto& loggers = modGlobal.Loggers;
    const int16_t last = GetLastLoggerIndex();
    // Only the last record can be dropped without shifting others. Free slots just before it
    // remain until the next trim.
    if (Index == last && Index >= 0) {
        loggers.resize(static_cast<size_t>(Index));
        return;
    }
    // Negative indexes and those past the trimmed end are ignored.
    if (Index >= 0 && static_cast<size_t>(Index) < loggers.size())
        ResetRecord(loggers[Index]);
}

void ClearLoggers() {
    modGlobal.Loggers.clear();
}

int16_t FindLogger(const QString& Key, int32_t KeyNum, int32_t Mode) {
    return TrapFatal(Position::FindLogger, [&]() -> int16_t {
        const int16_t last = GetLastLoggerIndex();
        // Free slots in the middle are compared too, and they hold -1 and empty texts after a
        // reset, so a search for such a value can return one.
        for (int16_t i = 0; i <= last; ++i)
            if (Matches(modGlobal.Loggers[i], Key, KeyNum, Mode))
                return i;
        return -1;
    });
}

void SetMemoryLevel(int16_t Index, const std::string& Reply) {
    if (Reply.size() < kStatusReplyMinimum)
        return;
    // A bad index throws std::out_of_range; a negative one becomes a huge size_t and fails the
    // same way.
    LoggerRecord& r = modGlobal.Loggers.at(static_cast<size_t>(Index));
    const int32_t dataOffset = r.DataStart - 1;
    // The casts keep bytes from 0x80 up from turning negative: 0x12 and 0x34 give 4660. With
    // DataStart 101 the offset is 100 and 4560 bytes are used.
    const int32_t pointer = (static_cast<unsigned char>(Reply[kPointerOffset]) << 8) |
                            static_cast<unsigned char>(Reply[kPointerOffset + 1]);
    r.MemoryUsed = pointer - dataOffset;
    double level = 0;
    // A pointer before the start of the data counts as full, while MemoryUsed keeps its negative
    // value.
    if (r.MemoryUsed < 0) {
        level = 100;
    } else if (r.MemoryUsed > 0) {
        const int32_t capacity = kLoggerMemoryBytes - dataOffset;
        if (capacity == 0)
            throw RuntimeError(ErrorNumber::DivisionByZero, "Division by zero");
        // In the example above, 4560 of 65420 bytes give about 6.97 percent. The clamp is needed
        // because a two-byte pointer can reach 65535, beyond the memory size.
        level = std::clamp(static_cast<double>(r.MemoryUsed) / capacity * 100.0, 0.0, 100.0);
    }
    r.MemoryLevelValid = true;
    r.MemoryLevel = RoundHalfAwayFromZero(level, 2);
    // Blends from green when empty to red when full; 6.97 percent gives red 18 and green 237. The
    // clamped level keeps both within 0 to 255, so the parts cannot spill into each other in Rgb.
    const int red = static_cast<int>(RoundHalfToEven(2.55 * level));
    r.MemoryLevelColor = LoggerColor::Rgb(red, 255 - red, 0);
}
