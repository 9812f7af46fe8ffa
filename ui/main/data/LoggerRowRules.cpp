/*
 * Works out what a logger's row shows and which of its three buttons can be pressed, without
 * touching a control. TypeRowOf tells what the logger's type rules out and StateRowOf what its
 * state rules out; WorksRowOf joins them, and a button is enabled only when neither switches it
 * off. The work is done on the record, which WorksRowOf may also change.
 */
#include "LoggerRowRules.h"

#include "core/GlobalState.h"
#include "core/LoggerRecord.h"
#include "core/LoggerTypes.h"
#include "core/Rounding.h"
#include "data/NumberFormat.h"

using namespace Qt::StringLiterals;

namespace ui {
namespace {

constexpr int32_t kReadingDeviceLabel = 401;
constexpr int32_t kKiloBytes = 190;
constexpr int32_t kMemoryUsed = 212;
constexpr int32_t kNotCalibrated = 254;
// Not a text id like its neighbours but a Battery value: 255 means there is no charge to show.
constexpr int16_t kNoBattery = 255;
constexpr int32_t kReadCaption = 161;
constexpr int32_t kStartCaption = 162;
constexpr int32_t kOnLineCaption = 134;
constexpr int32_t kDeleteCaption = 402;
constexpr int32_t kMilliampereDecimals = 3;

// Pairs a value of CalStep with the id of the text that describes it.
struct CalibrationStep {
    int32_t step;
    int32_t text;
};
constexpr CalibrationStep kCalibrationSteps[] = {{255, 261}, {1, 259}, {2, 263}, {3, 260}};

// Returns 0 for a state without a text, which StateRowOf takes as unknown.
int32_t StateTextId(LoggerState state) {
    switch (state) {
    case LoggerState::StateFound:
        return 169;
    case LoggerState::StateRead:
        return 166;
    case LoggerState::StateRunning:
        return 167;
    case LoggerState::StateSwitchedOff:
        return 191;
    case LoggerState::StateFile:
        return 168;
    case LoggerState::StateNoProgram:
        return 245;
    case LoggerState::StateNoData:
        return 246;
    case LoggerState::StateNotCalibrated:
        return kNotCalibrated;
    }
    return 0;
}

} // namespace

TypeRow TypeRowOf(float version) {
    using namespace LoggerType;
    TypeRow row;
    // Handled before the label lookup, so this type takes its label from its own text id whatever
    // the table holds.
    if (version == V240) {
        row.label = LangText(kReadingDeviceLabel);
        row.deleteCaption = true;
        row.off.online = true;
        return row;
    }
    const int32_t label = TypeLabelId(version);
    // A code outside the table shows its bare number and has the three buttons switched off.
    if (label == 0) {
        row.label = GeneralText(version);
        row.off = {true, true, true};
        return row;
    }
    row.label = LangText(label);
    if (version == V15) {
        row.off.online = true;
        row.noMemoryBar = true;
    } else if (version == V90) {
        row.off.start = true;
        row.noStartCaption = true;
    } else if (version == V91) {
        row.off.read = true;
        row.off.start = true;
    }
    return row;
}

StateRow StateRowOf(const LoggerRecord& r) {
    StateRow row;
    const int32_t text = StateTextId(r.State);
    // An unknown state switches nothing off and leaves known unset, so WorksRowOf writes neither
    // status nor tip.
    if (text == 0)
        return row;
    row.known = true;
    row.text = LangText(text);
    switch (r.State) {
    case LoggerState::StateSwitchedOff:
        row.off.read = true;
        row.off.online = r.LoggerVersion == LoggerType::V30;
        break;
    case LoggerState::StateFile:
        row.text += u' ' + r.DataFile;
        row.off = {true, true, true};
        break;
    case LoggerState::StateNoProgram:
    case LoggerState::StateNoData:
        row.off.read = true;
        break;
    case LoggerState::StateNotCalibrated:
        row.off.read = true;
        row.off.online = true;
        // A CalStep of 2 adds text 263 after a comma; a step outside the table adds nothing.
        for (const CalibrationStep& step : kCalibrationSteps)
            if (step.step == r.CalStep)
                row.text += u", "_s + LangText(step.text);
        break;
    default:
        break;
    }
    return row;
}

// Starts with a blank because it is appended to the type label: size 32 and battery 80 give " (32
// KB, Bat 80%)" when the unit text reads KB, and battery 255 drops the second part. A record from
// a file has no suffix.
QString SizeSuffix(const LoggerRecord& r) {
    if (r.State == LoggerState::StateFile)
        return {};
    QString suffix = u" ("_s + QString::number(r.MemorySize) + u' ' + LangText(kKiloBytes);
    if (r.Battery != kNoBattery)
        suffix += u", Bat "_s + QString::number(r.Battery) + u'%';
    return suffix + u')';
}

QString MemoryToolTip(const LoggerRecord& r) {
    QString tip = LangText(kMemoryUsed) + u' ' + GeneralText(r.MemoryLevel) + u" %"_s;
    // A Current of -1 or less means no value, while 0 is shown. The value is divided by 1000, so
    // 2000 appears as 2.000 mA.
    if (r.Current > -1)
        tip += u" ("_s + NumberFormat(u"0.000"_s)(RoundHalfUp(r.Current / 1000, kMilliampereDecimals)) + u" mA)"_s;
    return tip;
}

WorksRowContent WorksRowOf(LoggerRecord& r) {
    const TypeRow type = TypeRowOf(r.LoggerVersion);
    const StateRow state = StateRowOf(r);
    // Written into the caller's record, not just the row, and it must come before memoryVisible is
    // read from it below.
    if (type.noMemoryBar)
        r.MemoryLevelValid = false;
    WorksRowContent row;
    row.loggerID = r.LoggerID;
    row.loggerName = r.LoggerName;
    row.type = type.label + SizeSuffix(r);
    row.readCaption = LangText(kReadCaption);
    // A type without a start caption gets an empty one; otherwise the delete text takes the place
    // of the start text where the type asks for it.
    row.startCaption = type.noStartCaption ? QString() : LangText(type.deleteCaption ? kDeleteCaption : kStartCaption);
    row.onLineCaption = LangText(kOnLineCaption);
    row.readEnabled = !(type.off.read || state.off.read);
    row.startEnabled = !(type.off.start || state.off.start);
    row.onLineEnabled = !(type.off.online || state.off.online);
    if (state.known) {
        row.status = r.State;
        row.statusTip = r.LoggerID + u' ' + state.text;
    }
    row.memoryVisible = r.MemoryLevelValid;
    row.memoryColor = static_cast<uint32_t>(r.MemoryLevelColor);
    row.memoryTip = MemoryToolTip(r);
    row.memoryLevel = r.MemoryLevel;
    row.foreColor = static_cast<uint32_t>(r.StatusColor);
    return row;
}

// Not the same set as the states that switch Read off: StateRead counts here though its state
// leaves the button enabled, while StateFile and StateNoProgram switch it off but do not count.
bool NothingLeftToRead(LoggerState state) {
    return state == LoggerState::StateRead || state == LoggerState::StateSwitchedOff ||
           state == LoggerState::StateNoData || state == LoggerState::StateNotCalibrated;
}

} // namespace ui
