#pragma once

#include "TestSupport.h"
#include "WidgetApplication.h"

#include "core/LoggerRecord.h"
#include "platform/Clock.h"
#include "ui/start/frmStart.h"
#include "ui/works/WorkRunner.h"

#include <QLocale>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <stdexcept>
#include <vector>

namespace start_tests {

// What is wrong with the arrangement of a window's shown named controls: one
// that sticks out of its container, or two that overlap (but the pairs
// "first second" allowed).
std::vector<std::string> LayoutFaults(QWidget& window, const QStringList& allowed = {});

// A work runner that records each run and answers from a queue.
class ScriptedRunner final : public WorkRunner {
public:
    struct Run {
        int32_t action = 0;
        QString option;
        std::vector<LoggerJob> jobs; // every record's job as the run began
    };

    void SetLoggerAction(int32_t action) override { action_ = action; }
    void SetAxle(int32_t) override {}
    void SetFileName(std::vector<QString>) override {}
    void SetLoggerOption(const QString& option) override { option_ = option; }
    void SetLoggerArrayPosition(int16_t) override {}
    void ShowModal() override;
    WorksReply LoggerReply() const override { return reply_; }

    std::vector<Run> runs;
    std::deque<::LoggerReply> replies; // an empty queue answers with an empty reply

private:
    int32_t action_ = 0;
    QString option_;
    WorksReply reply_;
};

// The start dialog over an owner window, on a virtual clock, with the
// English texts and a British locale unless a test pins others.
class StartDialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A found TEMP logger: 64 kB, the first sample at 33, a one-minute interval.
    int16_t AddTemp(const QString& id, const QString& name = QString());
    void UseLanguage(bool german);
    // The owner disabled, then position, type code and show, as the launcher does.
    ui::frmStart& Open(int16_t position, float version);
    template <class T> T& Find(const QString& name) {
        EXPECT_NE(dialog->Window(), nullptr);
        T* control = dialog->Window()->findChild<T*>(name);
        if (!control)
            throw std::invalid_argument("no control " + name.toStdString());
        return *control;
    }
    // Runs the dialog's ticks for a span of the virtual clock.
    void Ticks(std::chrono::milliseconds span);

    testing_support::ApplicationFirst application;
    testing_support::TempConfigDir config;
    testing_support::RecordingMessageBoxes boxes;
    platform::VirtualClock clock{QDateTime(QDate(2024, 5, 14), QTime(10, 0, 30))};
    platform::ScopedClock useClock{clock};
    QWidget owner;
    ScriptedRunner runner;
    int listFills = 0;
    std::unique_ptr<ui::frmStart> dialog;
};

} // namespace start_tests

namespace start_tests {

// A page with the real font: nothing sticks out or overlaps (but the allowed
// pairs) and no shown label is narrower than its text; kept as the
// screenshot start-<page>-<en|de>.png in the test build's artifacts.
void ExpectTidyAndKeep(QWidget& window, const QString& page, bool german, const QStringList& allowed = {});

// A DWORD under the program's key: "Calibrate" of the user, "ZAV" of the machine.
void SetSetting(bool machine, const QString& name, int32_t value);

} // namespace start_tests
