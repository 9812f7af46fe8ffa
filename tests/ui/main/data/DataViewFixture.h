#pragma once

#include "tests/ui/main/MainFixture.h"

#include "controls/loggerlist/LoggerList.h"
#include "controls/loggerlist/LoggerWorks.h"
#include "core/LoggerTable.h"
#include "core/LoggerTypes.h"
#include "ui/main/data/PopupMenu.h"

#include <QAction>
#include <QMenu>

namespace main_tests {

// The main window loaded with the real list controls, records made by hand,
// the scripted runner and the popup menu answered by the test.
class DataViewTest : public MainWindowTest {
public:
    void SetUp() override;
    void TearDown() override;

    LoggerWorks& Works() const { return Find<LoggerWorks>(QStringLiteral("lgwLogger")); }
    LoggerList& GraphLegend() const { return Find<LoggerList>(QStringLiteral("lglLogger")); }
    LoggerList& TableLegend() const { return Find<LoggerList>(QStringLiteral("lgtLogger")); }
    RecordingGraph& Graph() const { return Find<RecordingGraph>(QStringLiteral("vkgGrafik")); }

    // A logger found by a search, 32 kB, no battery figure, no current.
    int16_t Found(const QString& id, float version, LoggerState state = LoggerState::StateFound);
    // A data set opened from a file.
    int16_t FromFile(const QString& id, float version, const QString& path);
    // A data set read out: count samples every five minutes from 1 Mar 2026
    // 08:00, X (or the one channel) k / 2, Y 100 + k; extremes X 30.5 and 18,
    // Y 80 and 20; unit "°C", pattern "0.0", zoom 50.
    int16_t Sampled(const QString& id, float version, int32_t channelSet, int32_t count = 4);
    LoggerRecord& Record(int16_t index) { return modGlobal.Loggers[static_cast<size_t>(index)]; }
    // A legend row made for a record by hand, all its boxes ticked.
    void GiveLegendRows(int16_t index);
    // The tool tip of a row's status picture.
    QString StatusTip(int16_t row) const;
    QString MemoryTip(int16_t row) const;

    // The popup menu: the visible items' names at each showing; the item
    // named in pick (if any) is triggered.
    std::vector<std::vector<QString>> popups;
    QString pick;
    std::vector<int16_t> started;  // positions handed to the start dialog
    std::vector<float> startTypes;
    std::vector<int16_t> kmChecks;
    bool kmConfirmed = false;

private:
    ui::PopupMenuHandler previousPopup_;
};

} // namespace main_tests
