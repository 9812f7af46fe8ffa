#pragma once

#include "FakeIrDALibrary.h"
#include "TestSupport.h"
#include "WidgetApplication.h"

#include "core/GlobalState.h"
#include "platform/Clock.h"
#include "ui/main/frmMain.h"

#include <QVariant>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace main_tests {

// A graph that records every member the window sets, by name, in order.
class RecordingGraph final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool autoUpdate READ autoUpdate WRITE setAutoUpdate)
    Q_PROPERTY(bool fastMode READ fastMode WRITE setFastMode)
    Q_PROPERTY(bool hasLoggerValuesTable READ hasLoggerValuesTable WRITE setHasLoggerValuesTable)
    Q_PROPERTY(bool serveTips READ serveTips WRITE setServeTips)
    Q_PROPERTY(int serveTipsDelay READ serveTipsDelay WRITE setServeTipsDelay)
    Q_PROPERTY(QString printDate READ printDate WRITE setPrintDate)

public:
    struct Write {
        QString member;
        QVariant value;
    };

    RecordingGraph(std::vector<Write>& log, std::function<void(const QString&)> onWrite, QWidget* parent)
        : QWidget(parent), log_(log), onWrite_(std::move(onWrite)) {}

    bool autoUpdate() const { return autoUpdate_; }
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
        int count = -1; // -1: no values given
        int scale = 0;
        int round = 0;
        std::vector<int> separators;
        bool threshold = false;
        double thresholdValue = 0;
    };
    std::map<int, Set> sets;
    std::vector<std::pair<int, int>> table; // lglID, setID
    std::optional<int> nextId;              // the id addSet hands out instead of its own

    Q_INVOKABLE int addSet(const QString& Caption, uint Color, bool BigPoints, int AlwaysBigPoints) {
        const int id = NewId();
        if (id >= 1) {
            Set& set = sets[id];
            set.caption = Caption;
            set.color = Color;
            set.bigPoints = BigPoints;
            set.alwaysBigPoints = AlwaysBigPoints;
        }
        Record(QStringLiteral("addSet"), id);
        return id;
    }
    Q_INVOKABLE void setValues(int setID, const QList<double>& Dates, const QList<double>& Values, int Count,
                               int setScaleValue, int setRound) {
        Record(QStringLiteral("setValues"), setID);
        auto it = sets.find(setID);
        if (it == sets.end())
            return;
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
        std::erase_if(table, [setID](const auto& entry) { return entry.second == setID; });
    }
    Q_INVOKABLE int AddSeparate(int setID, int Index) {
        Record(QStringLiteral("AddSeparate"), Index);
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
        return static_cast<int>(std::count_if(log_.begin(), log_.end(), [&](const Write& w) { return w.member == member; }));
    }

signals:
    void KeyPress(short KeyAscii);
    void MouseActivity();
    void MouseOverValue(int setID, int Index, int MouseX, int MouseY);

private:
    int NewId() {
        if (nextId)
            return *std::exchange(nextId, std::nullopt);
        return sets.empty() ? 1 : sets.rbegin()->first + 1;
    }
    void Record(const QString& member, const QVariant& value) {
        log_.push_back({member, value});
        if (onWrite_)
            onWrite_(member);
    }

    std::vector<Write>& log_;
    std::function<void(const QString&)> onWrite_;
    bool autoUpdate_ = false;
    bool fastMode_ = false;
    bool table_ = false;
    bool tips_ = false;
    int delay_ = 0;
    QString printDate_;
};

// The work runner as the window drives it: what each run was given and what
// the window looked like then; the replies are the test's.
struct RunnerRun {
    int32_t action = 0;
    std::vector<QString> files;
    QString option;
    bool windowVisible = false;
    bool toolbarEnabled = false;
    int16_t view = 0;
};

class MainWindowTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // Makes the window (not yet loaded).
    ui::frmMain& Make();
    // Makes and shows it, which loads it.
    ui::frmMain& Load();
    ui::frmMain& Window() { return *window; }

    template <class T = QWidget> T& Find(const QString& name) const {
        T* found = window->findChild<T*>(name);
        if (!found)
            throw std::runtime_error("no control " + name.toStdString());
        return *found;
    }
    void Click(const QString& buttonName);
    // The functions the IrDA library was called with, in order.
    std::vector<std::string> LibraryCalls() const;
    // A file in the data folder, with the given bytes.
    QString File(const QString& name, const QByteArray& bytes = "x");

    testing_support::ApplicationFirst application;
    testing_support::TempConfigDir config;
    testing_support::RecordingMessageBoxes boxes;
    testing_support::RecordingProcessEnd end;
    platform::VirtualClock clock;
    platform::ScopedClock useClock{clock};
    QTemporaryDir folder;

    std::shared_ptr<FakeIrDALibrary> library = std::make_shared<FakeIrDALibrary>();
    std::vector<RecordingGraph::Write> graphLog;
    std::function<void(const QString&)> onGraphWrite;
    std::vector<RunnerRun> runs;
    std::deque<QString> replies; // "True", "False"; "True" when none is queued
    std::function<void()> duringRun;
    // A logger action (3, 4): its effect on the table and its reply; without
    // it the reply is empty.
    std::function<LoggerReply(const RunnerRun&)> loggerRun;
    QString commandLine;
    QStringList devices;
    std::unique_ptr<ui::frmMain> window;
};

} // namespace main_tests
