#pragma once

#include "WorkObjects.h"
#include "WorkRunner.h"

#include "platform/ProcessEnd.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class WorksDialog;
namespace platform {
class FlexGrid;
}

// The work runner: runs one logger or file action per modal show in its
// window, shows what the action reports and lets the user cancel. Each show
// loads the window with new worker objects, runs the action once the window is
// on screen and unloads when the action returns. There is one runner in the
// process; its members keep their values from run to run.
class frmWorks final : public WorkRunner {
public:
    // Error box position of an error that escapes an action.
    static constexpr int32_t PositionRun = 600;

    // window: the main window the worker objects are made for; grid: the table
    // the fill writes into.
    frmWorks(MainWindowHooks& window, platform::FlexGrid& grid, WorkObjectFactory factory = ProgramWorkObjects);
    ~frmWorks() override;
    frmWorks(const frmWorks&) = delete;
    frmWorks& operator=(const frmWorks&) = delete;

    void SetLoggerAction(int32_t action) override { LoggerAction_ = action; }
    void SetAxle(int32_t axle) override { Axle_ = axle; }
    void SetFileName(std::vector<QString> files) override { SetFileName_ = std::move(files); }
    void SetLoggerOption(const QString& option) override { LoggerOption_ = option; }
    void SetLoggerArrayPosition(int16_t index) override { LoggerArrayPosition_ = index; }
    // A process end inside the action is handed on here, after the window has gone.
    void ShowModal() override;
    WorksReply LoggerReply() const override { return LoggerReply_; }

    // The window while the runner is loaded, else nullptr.
    static WorksDialog* Loaded();

private:
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void RunAction();
    void cmdCancel_Click();
    void tmrTime_Timer();
    void txtWork_KeyDown(int KeyCode);
    void clsLogger_ChangeWorkStatus(const QString& Text, int32_t Status, uint8_t Percent);
    void clsFileWork_ChangeWorkStatus(const QString& Text, int32_t Status, uint8_t Percent);
    void clsLogger_ChangeGetLoggerArrayCount(int16_t Count);
    QString ElapsedText() const;

    MainWindowHooks& window_;
    platform::FlexGrid& grid_;
    WorkObjectFactory factory_;

    int32_t Axle_ = 0;
    QString LoggerOption_;
    int16_t LoggerArrayPosition_ = 0;
    WorksReply LoggerReply_;
    int32_t LoggerAction_ = 0;
    std::vector<QString> SetFileName_;
    int32_t ElapsedSeconds_ = 0;

    WorkObjects objects_;
    std::unique_ptr<WorksDialog> dialog_;
    bool running_ = false;
    std::optional<platform::ProcessEnded> ended_;
};
