#include "Startup.h"

#include "core/CommandLine.h"
#include "core/ErrorBox.h"
#include "core/ExitProgram.h"
#include "core/GlobalState.h"
#include "core/LoadSettings.h"
#include "core/MeasurementFileName.h"
#include "core/SaveSettings.h"
#include "platform/Clock.h"
#include "platform/HandOver.h"
#include "platform/InstanceLock.h"
#include "platform/ProcessEnd.h"
#include "platform/RuntimeFolder.h"

#include <QCoreApplication>

namespace {

constexpr int32_t kMainPosition = 200;

// The running instance's lock, hand-over socket and main window, for the program's lifetime.
struct RunningInstance {
    platform::InstanceLock lock;
    platform::HandOverServer server;
    std::unique_ptr<MainWindowSeam> window;
};

RunningInstance& Instance() {
    static RunningInstance instance;
    return instance;
}

// The running instance is found by its main window's caption; with another
// caption, or no window yet, nothing is sent and this start ends all the same.
[[noreturn]] void HandOverAndEnd(const QString& runtimeFolder) {
    platform::SendHandOver(platform::HandOverSocketPath(runtimeFolder, modGlobal.AppTitle),
                           CommandLineText());
    platform::EndProcess(0);
}

// Runs while the application object still exists: the socket's notifiers and
// the window must not outlive it.
void ReleaseInstance() {
    RunningInstance& instance = Instance();
    instance.server.Close();
    SetMainWindowForSettings(nullptr);
    instance.window.reset();
}

void ShowMainWindow(const MainWindowFactory& createMainWindow, const QString& runtimeFolder) {
    RunningInstance& instance = Instance();
    qAddPostRoutine(ReleaseInstance);
    instance.window = createMainWindow();
    MainWindowSeam& window = *instance.window;
    SetMainWindowForSettings(&window);
    window.Show();
    instance.server.Listen(platform::HandOverSocketPath(runtimeFolder, modGlobal.AppTitle),
                           [&window](const QString& commandLine) {
                               window.RestoreAndRaise();
                               window.cmdReadData_HandOver(commandLine);
                           });
}

} // namespace

void Main(const MainWindowFactory& createMainWindow) {
    TrapFatal(kMainPosition, [&] {
        SetSaveSettingsHook(SaveSettings);
        LoadSettings();
        const QString runtimeFolder = platform::PrivateRuntimeFolder();
        if (Instance().lock.Acquire(runtimeFolder) == platform::InstanceLock::Outcome::HeldElsewhere)
            HandOverAndEnd(runtimeFolder);
        // Writes that a crash or power cut interrupted left their temporary files behind.
        MeasurementFileName::RemoveLeftovers(modGlobal.AppMVLPath, platform::CurrentClock().Now());
        ShowMainWindow(createMainWindow, runtimeFolder);
    });
}

MainWindowSeam* frmMain() {
    return Instance().window.get();
}
