#pragma once

#include "TestSupport.h"
#include "WidgetApplication.h"

#include "core/LoggerRecord.h"
#include "ui/calibrate/frmCalibrate.h"
#include "ui/main/DialogServices.h"
#include "ui/works/WorkRunner.h"

#include <QDialog>
#include <QPointer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <vector>

namespace calibrate_tests {

// A work runner that records each run with the watched record as the run
// found it, plays an effect on that record and answers from a queue.
class ScriptedRunner final : public WorkRunner {
public:
    struct Run {
        int32_t action = 0;
        QString option;
        LoggerRecord record;
    };

    void SetLoggerAction(int32_t action) override { action_ = action; }
    void SetAxle(int32_t) override {}
    void SetFileName(std::vector<QString>) override {}
    void SetLoggerOption(const QString& option) override { option_ = option; }
    void SetLoggerArrayPosition(int16_t) override {}
    void ShowModal() override;
    WorksReply LoggerReply() const override { return reply_; }

    int16_t watched = 0;
    std::vector<Run> runs;
    std::function<void(LoggerRecord&)> effect;
    std::deque<::LoggerReply> replies; // an empty queue answers with an empty reply

private:
    int32_t action_ = 0;
    QString option_ = QStringLiteral("left over");
    WorksReply reply_;
};

// The start dialog as the calibration dialog sees it: a window that closes.
class StartStandIn final : public QDialog {
public:
    int closes = 0;
    std::function<void()> onClose;

protected:
    void closeEvent(QCloseEvent* event) override;
};

// English texts and a British locale unless a test pins German; a disabled
// main window behind the start dialog stand-in.
class CalibrateTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void UseLanguage(bool german);
    // A found logger of the type with six calibration values.
    int16_t AddLogger(float version, const QString& id = QStringLiteral("0A1B2C"));
    LoggerRecord& Record(int16_t i);
    ui::frmCalibrate& Open(int16_t i);
    template <class T> T& Find(const QString& name) {
        if (!dialog)
            throw std::invalid_argument("no dialog");
        T* control = dialog->findChild<T*>(name);
        if (!control)
            throw std::invalid_argument("no control " + name.toStdString());
        return *control;
    }
    // The frames shown, by name.
    QStringList ShownFrames();

    testing_support::ApplicationFirst application;
    testing_support::TempConfigDir config;
    testing_support::RecordingMessageBoxes boxes;
    QWidget main;
    StartStandIn owner;
    ScriptedRunner runner;
    int listFills = 0;
    std::vector<QString> detached;
    ui::DialogServices services;
    QPointer<ui::frmCalibrate> dialog;
};

} // namespace calibrate_tests
