#include "CalibrateFixture.h"

#include "UseLanguage.h"
#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "core/LoggerTable.h"
#include "ui/calibrate/CalibrationDialogs.h"

#include <QCloseEvent>
#include <QGroupBox>

namespace calibrate_tests {

void ScriptedRunner::ShowModal() {
    // The record is copied before the jobs are cleared, so a test sees the job the dialog had set.
    // An effect that throws leaves the replies queued.
    runs.push_back({action_, option_, modGlobal.Loggers.at(static_cast<size_t>(watched))});
    for (LoggerRecord& r : modGlobal.Loggers)
        r.Job = LoggerJob::JobNone;
    if (effect)
        effect(modGlobal.Loggers.at(static_cast<size_t>(watched)));
    reply_ = ::LoggerReply{};
    if (!replies.empty()) {
        reply_ = replies.front();
        replies.pop_front();
    }
}

void StartStandIn::closeEvent(QCloseEvent* event) {
    ++closes;
    if (onClose)
        onClose();
    event->accept();
}

void CalibrateTest::SetUp() {
    modGlobal = GlobalState{};
    modGlobal.AppTitle = QStringLiteral("Morvale");
    UseLanguage(false);
    main.setEnabled(false);
    owner.show();
    services = {&runner, [this] { ++listFills; }, [this](LoggerRecord& r) {
                    detached.push_back(r.LoggerID);
                    r.LegendRow = -1;
                    r.TableRow = -1;
                }};
}

void CalibrateTest::TearDown() {
    // The dialog goes before the table is replaced, while the record it was opened on still
    // exists.
    delete dialog.data();
    modGlobal = GlobalState{};
    LocaleService::Unpin();
}

void CalibrateTest::UseLanguage(bool german) {
    testing_support::UseLanguage(german);
}

int16_t CalibrateTest::AddLogger(float version, const QString& id) {
    const int16_t i = ::AddLogger(id);
    LoggerRecord& r = Record(i);
    r.LoggerVersion = version;
    r.Source = RecordSource::SourceSearch;
    r.State = LoggerState::StateFound;
    r.CalValues.assign(6, 0.0);
    r.NumberFormat = QStringLiteral("0.0");
    r.Decimals = 1;
    r.LegendRow = 2;
    r.TableRow = 3;
    // The runner watches the logger added last, so a test with several loggers runs the newest.
    runner.watched = i;
    return i;
}

LoggerRecord& CalibrateTest::Record(int16_t i) {
    return modGlobal.Loggers.at(static_cast<size_t>(i));
}

ui::frmCalibrate& CalibrateTest::Open(int16_t i) {
    delete dialog.data();
    dialog = ui::OpenCalibrateDialog(owner, i, Record(i).LoggerVersion, services);
    if (!dialog)
        throw std::invalid_argument("nothing opened");
    return *dialog;
}

QStringList CalibrateTest::ShownFrames() {
    QStringList shown;
    for (const QGroupBox* frame : dialog->findChildren<QGroupBox*>())
        if (!frame->isHidden())
            shown << frame->objectName();
    return shown;
}

} // namespace calibrate_tests
