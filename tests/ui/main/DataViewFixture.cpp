/*
 * Prepares a loaded main window in which popup menus and the dialogs for starting and checking
 * loggers answer at once instead of waiting for a user. What was offered or called is collected in
 * the fixture's members, and the test controls the answers through pick and kmConfirmed. Further
 * helpers add logger records, give them legend rows and fetch the tips of a row.
 */
#include "DataViewFixture.h"

namespace main_tests {

void DataViewTest::SetUp() {
    MainWindowTest::SetUp();
    previousPopup_ = ui::SetPopupMenuHandler([this](QMenu& menu, const QPoint&) {
        std::vector<QString> visible;
        // The choice is triggered only after the visible entries are recorded, since its action
        // may change the menu or open another. A hidden entry is skipped before the comparison, so
        // naming it in pick triggers nothing.
        QAction* chosen = nullptr;
        for (QAction* action : menu.actions()) {
            if (!action->isVisible())
                continue;
            visible.push_back(action->objectName());
            if (action->objectName() == pick)
                chosen = action;
        }
        popups.push_back(visible);
        if (chosen)
            chosen->trigger();
    });
    Load();
    // The dialogs belong to the window and can be replaced only after the load. Start leaves its
    // owner disabled, and nothing here enables it again.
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
    // The handler holds a pointer to this fixture and must not outlive it.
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
    // Found marks each record as coming from the search, so the source has to be overwritten
    // afterwards.
    Record(i).Source = RecordSource::SourceFile;
    Record(i).DataFile = path;
    return i;
}

void DataViewTest::GiveLegendRows(int16_t index) {
    // Each legend numbers its own rows. The pointers let one loop write each new number into the
    // matching field of the record.
    for (auto [list, row] : {std::pair{&GraphLegend(), &Record(index).LegendRow},
                             std::pair{&TableLegend(), &Record(index).TableRow}}) {
        *row = list->CreateValue();
        list->setLoggerCheck(*row, true);
    }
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
