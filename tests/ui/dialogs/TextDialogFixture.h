/*
 * Gives the free text dialog's tests a logger record, a Form.txt of their own and a runner that
 * writes to no device. The dialog gets the runner and a list refill callback through services; a
 * test then reads runs and listFills to see what Write caused. RecordingRunner keeps the action
 * and a copy of the watched record, and its other setters drop their argument.
 */
#pragma once

#include "TestSupport.h"
#include "WidgetApplication.h"

#include "core/LoggerRecord.h"
#include "ui/dialogs/frmText.h"
#include "ui/main/DialogServices.h"
#include "ui/works/WorkRunner.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace text_tests {

// A work runner that records each run with the record as the run found it.
class RecordingRunner final : public WorkRunner {
public:
    struct Run {
        int32_t action = 0;
        LoggerRecord record;
    };

    void SetLoggerAction(int32_t action) override { action_ = action; }
    void SetAxle(int32_t) override {}
    void SetFileName(std::vector<QString>) override {}
    void SetLoggerOption(const QString&) override {}
    void SetLoggerArrayPosition(int16_t) override {}
    void ShowModal() override;
    // The :: names the type, which this function's own name hides inside the class.
    WorksReply LoggerReply() const override { return ::LoggerReply{}; }

    int16_t watched = 0;
    std::vector<Run> runs;
    // Called at the end of a run if set; a test makes it throw to play a failing write.
    std::function<void()> effect;

private:
    int32_t action_ = 0;
};

// A found 4.5 logger, "Form.txt" in a program folder of its own, English
// texts and a British locale unless a test pins German.
class TextDialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void UseLanguage(bool german);
    void WriteForm(const QByteArray& text);
    int16_t AddLogger(const QString& chargeText = QString());
    LoggerRecord& Record(int16_t i);
    ui::frmText& Open(int16_t i);
    template <class T> T& Find(const QString& name) {
        T* control = dialog ? dialog->findChild<T*>(name) : nullptr;
        if (!control)
            throw std::invalid_argument("no control " + name.toStdString());
        return *control;
    }
    QLineEdit& Box(int i) { return Find<QLineEdit>(QStringLiteral("txtText_%1").arg(i)); }
    QPushButton& Button(const char* name) { return Find<QPushButton>(QString::fromLatin1(name)); }

    // Members are destroyed in reverse order: the dialog goes before the services and the runner
    // it was given, and the application outlives them.
    testing_support::ApplicationFirst application;
    testing_support::TempConfigDir config;
    testing_support::RecordingMessageBoxes boxes;
    QTemporaryDir program;
    RecordingRunner runner;
    int listFills = 0;
    ui::DialogServices services;
    std::unique_ptr<ui::frmText> dialog;
};

} // namespace text_tests
