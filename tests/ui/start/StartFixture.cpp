/*
 * Drives the start dialog without a device: runs go to a runner that records each call and answers
 * from a queue, and time passes when a test moves the clock. SetUp resets the global state and
 * creates the dialog; a test then adds loggers, opens the dialog for one of them and steps its
 * timer by hand. Dialog, runner and helpers share the global logger table, so records must be
 * prepared before Open. The layout helpers check any visible window for overlapping or protruding
 * controls.
 */
#include "StartFixture.h"

#include "UseLanguage.h"
#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "core/LoggerTable.h"

namespace start_tests {

// Compares only the named, unhidden direct children of each visible container. The window must be
// shown, or nothing is compared and the list stays empty. An allowed pair is "first second" in the
// order of the children; reversed it does not match.
std::vector<std::string> LayoutFaults(QWidget& window, const QStringList& allowed) {
    std::vector<std::string> faults;
    QList<QWidget*> containers = window.findChildren<QWidget*>();
    containers << &window;
    for (QWidget* container : containers) {
        if (!container->isVisible())
            continue;
        std::vector<QWidget*> shown;
        for (QObject* child : container->children())
            if (auto* w = qobject_cast<QWidget*>(child); w && !w->objectName().isEmpty() && !w->isHidden())
                shown.push_back(w);
        for (size_t a = 0; a < shown.size(); ++a) {
            if (!container->rect().contains(shown[a]->geometry()))
                faults.push_back(shown[a]->objectName().toStdString() + " sticks out");
            for (size_t b = a + 1; b < shown.size(); ++b) {
                const QString pair = shown[a]->objectName() + u' ' + shown[b]->objectName();
                if (shown[a]->geometry().intersects(shown[b]->geometry()) && !allowed.contains(pair))
                    faults.push_back(pair.toStdString() + " overlap");
            }
        }
    }
    return faults;
}

// The jobs are copied before a RunJobs call clears them in the table. Each call takes one queued
// reply, or an empty one if none is left.
void ScriptedRunner::ShowModal() {
    Run run{action_, option_, {}};
    for (const LoggerRecord& r : modGlobal.Loggers)
        run.jobs.push_back(r.Job);
    runs.push_back(run);
    if (action_ == LoggerActionCode::RunJobs)
        for (LoggerRecord& r : modGlobal.Loggers)
            r.Job = LoggerJob::JobNone;
    reply_ = ::LoggerReply{};
    if (!replies.empty()) {
        reply_ = replies.front();
        replies.pop_front();
    }
}

void StartDialogTest::SetUp() {
    modGlobal = GlobalState{};
    modGlobal.AppTitle = QStringLiteral("Morvale");
    modGlobal.RegistryBase = QStringLiteral("SOFTWARE\\VELK GmbH\\Morvale");
    UseLanguage(false);
    dialog = std::make_unique<ui::frmStart>(owner, ui::DialogServices{&runner, [this] { ++listFills; }});
}

void StartDialogTest::TearDown() {
    // The dialog goes first, while the global state it was built on still stands.
    dialog.reset();
    modGlobal = GlobalState{};
    LocaleService::Unpin();
}

void StartDialogTest::UseLanguage(bool german) {
    testing_support::UseLanguage(german);
    modGlobal.DateFormat = german ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("dd/MM/yyyy");
}

int16_t StartDialogTest::AddTemp(const QString& id, const QString& name) {
    const int16_t i = AddLogger(id);
    LoggerRecord& r = modGlobal.Loggers.at(static_cast<size_t>(i));
    r.LoggerName = name;
    r.LoggerVersion = 1.5f;
    r.Source = RecordSource::SourceSearch;
    r.State = LoggerState::StateFound;
    r.MemorySize = 64;
    r.DataStart = 33;
    r.EndMarker = "\xD5\xD5";
    r.SampleInterval = OleDate::FromSeconds(60);
    return i;
}

ui::frmStart& StartDialogTest::Open(int16_t position, float version) {
    // Takes the caller's part of disabling the owner, so tests can see the dialog enable it again.
    owner.setEnabled(false);
    dialog->SetLoggerArrayPosition(position);
    dialog->SetLoggerVersion(version);
    dialog->Show();
    return *dialog;
}

void StartDialogTest::Ticks(std::chrono::milliseconds span) {
    constexpr std::chrono::milliseconds kTick{250};
    // The clock moves before the timer handler runs, so the handler sees the new time. A span is
    // rounded up to whole ticks: 300 ms make two.
    for (std::chrono::milliseconds passed{0}; passed < span; passed += kTick) {
        clock.Advance(kTick);
        dialog->tmrNow_Timer();
    }
}

} // namespace start_tests

#include "core/clsRegistry.h"

#include <QDir>
#include <QLabel>

namespace start_tests {

void ExpectTidyAndKeep(QWidget& window, const QString& page, bool german, const QStringList& allowed) {
    EXPECT_EQ(LayoutFaults(window, allowed), std::vector<std::string>{});
    for (QLabel* label : window.findChildren<QLabel*>())
        if (!label->isHidden()) {
            // A label narrower than its size hint would cut off its text.
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
        }
    const QDir artifacts(QStringLiteral(MORVALE_TEST_ARTIFACTS));
    QDir().mkpath(artifacts.path());
    const QString file = QStringLiteral("start-%1-%2.png").arg(page, german ? u"de" : u"en");
    EXPECT_TRUE(window.grab().save(artifacts.filePath(file)));
}

void SetSetting(bool machine, const QString& name, int32_t value) {
    bool success = false;
    // Writes below RegistryBase, so SetUp must have run.
    clsRegistry().SetRegDWord(machine ? RegistryRoot::LocalMachine : RegistryRoot::CurrentUser, modGlobal.RegistryBase,
                              name, success, value);
    EXPECT_TRUE(success);
}

} // namespace start_tests
