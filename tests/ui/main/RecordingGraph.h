/*
 * Takes the real graph's place in window tests and keeps both a log of what the window did and a
 * small model of the sets it made. Calls come in through the dispatch object, land on a property
 * setter or an invokable method, and pass through Record, which appends to the caller's log and
 * then tells the callback. The sets and the table are public, so a test can read the outcome
 * directly. Nothing is drawn or computed from the values.
 */
#pragma once

#include "platform/widgets/Dispatch.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace main_tests {

// A graph that records every member the window calls or sets, by name, in
// order; the window reaches it by member id as it reaches the real graph.
class RecordingGraph final : public QWidget, public platform::AutomationControl {
    Q_OBJECT
    Q_PROPERTY(bool autoUpdate READ autoUpdate WRITE setAutoUpdate)
    Q_PROPERTY(bool fastMode READ fastMode WRITE setFastMode)
    Q_PROPERTY(bool hasLoggerValuesTable READ hasLoggerValuesTable WRITE setHasLoggerValuesTable)
    Q_PROPERTY(bool serveTips READ serveTips WRITE setServeTips)
    Q_PROPERTY(int serveTipsDelay READ serveTipsDelay WRITE setServeTipsDelay)
    Q_PROPERTY(QString printDate READ printDate WRITE setPrintDate)

public:
    // One log entry. What the value holds depends on the member: the new value for a property,
    // often the set's id for a method, and an invalid QVariant for calls without arguments.
    struct Write {
        QString member;
        QVariant value;
    };

    // The log must outlive the widget, which writes to it through a reference. An empty onWrite is
    // allowed and is skipped.
    RecordingGraph(std::vector<Write>& log, std::function<void(const QString&)> onWrite, QWidget* parent);
    platform::Dispatch& Automation() override { return dispatch_; }

    bool autoUpdate() const { return autoUpdate_; }
    // The assignment inside the argument stores the value before Record runs, so the callback
    // already sees the new state. The other setters work the same way.
    void setAutoUpdate(bool v) { Record(QStringLiteral("autoUpdate"), autoUpdate_ = v); }
    bool fastMode() const { return fastMode_; }
    void setFastMode(bool v) { Record(QStringLiteral("fastMode"), fastMode_ = v); }
    bool hasLoggerValuesTable() const { return table_; }
    void setHasLoggerValuesTable(bool v) { Record(QStringLiteral("hasLoggerValuesTable"), table_ = v); }
    bool serveTips() const { return tips_; }
    void setServeTips(bool v) { Record(QStringLiteral("serveTips"), tips_ = v); }
    int serveTipsDelay() const { return delay_; }
    void setServeTipsDelay(int v) { Record(QStringLiteral("serveTipsDelay"), delay_ = v); }
    Q_INVOKABLE void Refresh() { Record(QStringLiteral("Refresh"), {}); }
    QString printDate() const { return printDate_; }
    void setPrintDate(const QString& v) { Record(QStringLiteral("printDate"), printDate_ = v); }
    Q_INVOKABLE void ZoomIn() { Record(QStringLiteral("ZoomIn"), {}); }
    Q_INVOKABLE void ZoomOut() { Record(QStringLiteral("ZoomOut"), {}); }
    Q_INVOKABLE void ScrollUp() { Record(QStringLiteral("ScrollUp"), {}); }
    Q_INVOKABLE void ScrollDown() { Record(QStringLiteral("ScrollDown"), {}); }
    Q_INVOKABLE void ScrollLeft() { Record(QStringLiteral("ScrollLeft"), {}); }
    Q_INVOKABLE void ScrollRight() { Record(QStringLiteral("ScrollRight"), {}); }
    Q_INVOKABLE void rescanMinMax() { Record(QStringLiteral("rescanMinMax"), {}); }
    Q_INVOKABLE void ZoomHistoryBack() { Record(QStringLiteral("ZoomHistoryBack"), {}); }
    // Reports success every time, so the window always follows the path of a clip that worked.
    Q_INVOKABLE bool ClipControl() {
        Record(QStringLiteral("ClipControl"), {});
        return true;
    }
    Q_INVOKABLE void PrintDiagram(short bColor) { Record(QStringLiteral("PrintDiagram"), bColor); }

    // The sets as the window made them.
    struct Set {
        QString caption;
        uint color = 0;
        bool bigPoints = false;
        int alwaysBigPoints = 0;
        QList<double> dates;
        QList<double> values;
        // Stays -1 until setValues runs, which tells a set without values from one that was given
        // zero values.
        int count = -1; // -1: no values given
        int scale = 0;
        int round = 0;
        std::vector<int> separators;
        bool threshold = false;
        double thresholdValue = 0;
    };
    std::map<int, Set> sets;
    std::vector<std::pair<int, int>> table; // lglID, setID
    // Used up by the next addSet or AddTreshold. A value below 1 makes addSet act as a graph that
    // refuses the set.
    std::optional<int> nextId;              // the id addSet hands out instead of its own

    Q_INVOKABLE int addSet(const QString& Caption, uint Color, bool BigPoints, int AlwaysBigPoints) {
        const int id = NewId();
        // An id below 1 stands for a refusal: no set is stored, yet the call is still logged and
        // the id returned, so a test can watch how the window reacts.
        if (id >= 1) {
            Set& set = sets[id];
            set.caption = Caption;
            set.color = Color;
            set.bigPoints = BigPoints;
            set.alwaysBigPoints = AlwaysBigPoints;
        }
        // The logged value is the id handed out, which lets a test match later entries to this
        // set.
        Record(QStringLiteral("addSet"), id);
        return id;
    }
    Q_INVOKABLE void setValues(int setID, const QList<double>& Dates, const QList<double>& Values, int Count,
                               int setScaleValue, int setRound) {
        // Logged before the lookup, so a call for an unknown set still shows up in the log
        // although it changes nothing. The callback runs while the set still has its old values.
        Record(QStringLiteral("setValues"), setID);
        auto it = sets.find(setID);
        if (it == sets.end())
            return;
        // Keeps the first Count entries: five dates with a Count of 3 leave three. If the list is
        // shorter, all of it is kept, while count still stores the number that was passed.
        it->second.dates = Dates.mid(0, Count);
        it->second.values = Values.mid(0, Count);
        it->second.count = Count;
        it->second.scale = setScaleValue;
        it->second.round = setRound;
    }
    Q_INVOKABLE void removeSet(int setID) {
        Record(QStringLiteral("removeSet"), setID);
        sets.erase(setID);
    }
    Q_INVOKABLE void AddLoggerToTable(int lglID, int setID) {
        Record(QStringLiteral("AddLoggerToTable"), setID);
        table.emplace_back(lglID, setID);
    }
    Q_INVOKABLE void RemoveLoggerFromTable(int setID) {
        Record(QStringLiteral("RemoveLoggerFromTable"), setID);
        // Removes every row of the set, whichever logger it was entered for. No match leaves the
        // table as it is.
        std::erase_if(table, [setID](const auto& entry) { return entry.second == setID; });
    }
    Q_INVOKABLE int AddSeparate(int setID, int Index) {
        Record(QStringLiteral("AddSeparate"), Index);
        // Indexing the map creates an empty set when the id is unknown, unlike setValues and
        // ChangeSetColor, which leave the map alone.
        sets[setID].separators.push_back(Index);
        return Index;
    }
    Q_INVOKABLE void ZoomHistoryClear() { Record(QStringLiteral("ZoomHistoryClear"), {}); }
    Q_INVOKABLE void ChangeSetColor(int setID, uint Color) {
        Record(QStringLiteral("ChangeSetColor"), setID);
        auto it = sets.find(setID);
        if (it != sets.end())
            it->second.color = Color;
    }
    Q_INVOKABLE int AddTreshold(uint Color, int, bool BigPoints, double Value) {
        // Threshold lines draw their ids from the same sequence as curves and live in the same
        // map; the threshold flag tells them apart.
        const int id = NewId();
        Set line;
        line.color = Color;
        line.bigPoints = BigPoints;
        line.threshold = true;
        line.thresholdValue = Value;
        sets[id] = line;
        Record(QStringLiteral("AddTreshold"), Value);
        return id;
    }
    // How often a member was called or set.
    int Count(const QString& member) const {
        // Counts over the whole log, including entries that were in it before this graph was made.
        return static_cast<int>(
            std::count_if(log_.begin(), log_.end(), [&](const Write& w) { return w.member == member; }));
    }

signals:
    void KeyPress(short KeyAscii);
    void MouseActivity();
    void MouseOverValue(int setID, int Index, int MouseX, int MouseY);

private:
    int NewId() {
        // A preset id is returned once and cleared in the same step, so the following call numbers
        // normally again.
        if (nextId)
            return *std::exchange(nextId, std::nullopt);
        // One more than the highest id in use: sets 1 and 3 give 4. Gaps are not filled, but
        // removing set 3 makes the next id 2.
        return sets.empty() ? 1 : sets.rbegin()->first + 1;
    }
    void Record(const QString& member, const QVariant& value) {
        // The entry is in the log before the callback runs, so the callback can already find it
        // there.
        log_.push_back({member, value});
        if (onWrite_)
            onWrite_(member);
    }

    platform::Dispatch dispatch_;
    std::vector<Write>& log_;
    std::function<void(const QString&)> onWrite_;
    bool autoUpdate_ = false;
    bool fastMode_ = false;
    bool table_ = false;
    bool tips_ = false;
    int delay_ = 0;
    QString printDate_;
};

} // namespace main_tests
