/*
 * Prepares the main window for tests on logger records and builds those records by hand. SetUp
 * loads the window and puts recorders in place of the popup menu, the start dialog and the km
 * check, so a test can read what was asked for. FromFile and Sampled both start from Found and
 * then add their own fields. Each of the three returns the record's index in modGlobal.Loggers,
 * which Record() turns into a reference.
 */
#include "DataViewFixture.h"

#include "core/SeriesValues.h"

namespace main_tests {

void DataViewTest::SetUp() {
    MainWindowTest::SetUp();
    modGlobal.TimeFormat = QStringLiteral("HH:nn:ss");
    modGlobal.DateFormat = QStringLiteral("dd.MM.yyyy");
    previousPopup_ = ui::SetPopupMenuHandler([this](QMenu& menu, const QPoint&) {
        std::vector<QString> visible;
        QAction* chosen = nullptr;
        for (QAction* action : menu.actions()) {
            if (!action->isVisible())
                continue;
            // Only visible items are listed and can be picked, so naming a hidden one in pick
            // triggers nothing.
            visible.push_back(action->objectName());
            if (action->objectName() == pick)
                chosen = action;
        }
        // The list is recorded before the chosen item runs, so a menu opened by that item is
        // listed after this one.
        popups.push_back(visible);
        if (chosen)
            chosen->trigger();
    });
    Load();
    // The dialog hooks belong to the window, so they can be replaced only once Load() has created
    // it.
    Window().Dialogs().Start = [this](QWidget& owner, int16_t position, float version) {
        owner.setEnabled(false);
        started.push_back(position);
        startTypes.push_back(version);
    };
    Window().Dialogs().KmCheck = [this](int16_t index) {
        kmChecks.push_back(index);
        return kmConfirmed;
    };
}

void DataViewTest::TearDown() {
    // The handler refers to this fixture, so it is taken out before the fixture goes away.
    ui::SetPopupMenuHandler(previousPopup_);
    MainWindowTest::TearDown();
}

int16_t DataViewTest::Found(const QString& id, float version, LoggerState state) {
    const int16_t i = AddLogger(id);
    LoggerRecord& r = Record(i);
    r.Source = RecordSource::SourceSearch;
    r.LoggerVersion = version;
    r.State = state;
    r.MemorySize = 32;
    return i;
}

int16_t DataViewTest::FromFile(const QString& id, float version, const QString& path) {
    const int16_t i = Found(id, version, LoggerState::StateFile);
    Record(i).Source = RecordSource::SourceFile;
    Record(i).DataFile = path;
    return i;
}

int16_t DataViewTest::Sampled(const QString& id, float version, int32_t channelSet, int32_t count) {
    const int16_t i = Found(id, version, LoggerState::StateRead);
    LoggerRecord& r = Record(i);
    r.ChannelSet = channelSet;
    r.Unit = QStringLiteral("°C");
    r.NumberFormat = QStringLiteral("0.0");
    r.Decimals = 1;
    r.ZoomPercent = 50;
    r.SampleCount = count;
    r.SampleInterval = OleDate::FromSeconds(300);
    const OleDate start = OleDate::FromDateTime(QDate(2026, 3, 1), QTime(8, 0));
    // 4.5 holds its data as one channel and its events apart.
    const int32_t held = channelSet == SeriesValues::BothChannels && version != LoggerType::V45 ? channelSet : 0;
    SeriesValues::Resize(r.Series, held, static_cast<size_t>(count));
    for (int32_t k = 0; k < count; ++k) {
        // Each time is computed from the start, so rounding does not add up. The values count
        // days: for k = 3 the offset is 3 * 300 / 86400 of a day, or 15 minutes.
        r.Series.Times.push_back(OleDate(start.Value() + k * r.SampleInterval.Value()));
        SeriesValues::Value(r.Series, held, static_cast<size_t>(k), 0) = k / 2.0;
        if (held == SeriesValues::BothChannels)
            SeriesValues::Value(r.Series, held, static_cast<size_t>(k), 1) = 100 + k;
    }
    for (SeriesRecord* line : {&r.SeriesX, &r.SeriesY}) {
        SeriesValues::Resize(*line, held, 2);
        // With no samples both ends fall on the start, because back() must not be called on an
        // empty list.
        line->Times = {start, count > 0 ? r.Series.Times.back() : start};
    }
    // Both points get the same value, which makes each extreme a level line. SeriesY holds the
    // maximum and SeriesX the minimum, while the last argument picks the channel.
    for (size_t point : {0u, 1u}) {
        SeriesValues::Value(r.SeriesY, held, point, 0) = 30.5;
        SeriesValues::Value(r.SeriesX, held, point, 0) = 18;
        if (held == SeriesValues::BothChannels) {
            SeriesValues::Value(r.SeriesY, held, point, 1) = 80;
            SeriesValues::Value(r.SeriesX, held, point, 1) = 20;
        }
    }
    return i;
}

void DataViewTest::GiveLegendRows(int16_t index) {
    // The row is stored in the record before its box is ticked, so whatever the tick sets off can
    // already find the record by its row.
    for (auto [list, row] : {std::pair{&GraphLegend(), &Record(index).LegendRow},
                             std::pair{&TableLegend(), &Record(index).TableRow}}) {
        *row = list->CreateValue();
        list->setLoggerCheck(*row, true);
    }
    runs.clear(); // the table legend's tick filled the table
}

QString DataViewTest::StatusTip(int16_t row) const {
    QString tip;
    Works().LoggerStatus(row, tip);
    return tip;
}

QString DataViewTest::MemoryTip(int16_t row) const {
    uint32_t color = 0;
    QString tip;
    Works().LoggerMemoryLevel(row, color, tip);
    return tip;
}

} // namespace main_tests
