/*
 * The tests close the main window in several ways and check what is asked, what is saved and when
 * the logger discovery stops. A close by the user stops the discovery and asks; Yes saves the
 * settings and ends the program, No leaves the window open. Unload closes from code without a
 * question and without saving. Library calls, message boxes and the end of the program are
 * recorded by replaceable handlers, so a test that puts in its own must restore the previous one
 * afterwards.
 */
#include "MainFixture.h"

#include "app/ProgramHandlers.h"
#include "core/ExitProgram.h"
#include "core/SaveSettings.h"
#include "platform/DocumentOpener.h"
#include "platform/FolderDialog.h"
#include "platform/MessageBox.h"
#include "platform/ProcessEnd.h"
#include "platform/RegistryStore.h"
#include "platform/UrlOpener.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

namespace main_tests {
namespace {

using Close = MainWindowTest;
using platform::MsgBoxResult::No;
using platform::MsgBoxResult::Yes;

std::optional<platform::RegValue> SavedGraphTable() {
    return platform::RegReadValue(platform::RegistryRoot::CurrentUser, modGlobal.RegistryBase,
                                  QStringLiteral("ShowGraphTable"));
}

// The value's mere presence is the sign of a save, so this works only while nothing else has
// written it.
bool SettingsSaved() {
    return SavedGraphTable().has_value();
}

const std::vector<std::string> kStartedAndStopped{"Open", "StartSearchTrigger", "StopSearchTrigger", "Close"};

TEST_F(Close, NoKeepsTheWindowAndStopsTheDiscoveryOnceForGood) {
    Load();
    boxes.Answer(No);
    boxes.Answer(No);
    Window().close();
    EXPECT_TRUE(Window().isVisible());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("Exit Program. Are you sure?"));
    EXPECT_EQ(boxes.Shown()[0].style, 36);
    // The discovery is already stopped and its library closed although the answer was No, so
    // stopping does not wait for the answer.
    EXPECT_EQ(LibraryCalls(), kStartedAndStopped);
    EXPECT_FALSE(Window().TriggerRunning());

    Window().close();
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(LibraryCalls(), kStartedAndStopped) << "stopped once, never restarted";
    EXPECT_FALSE(end.ExitCode());
    EXPECT_FALSE(SettingsSaved());
}

TEST_F(Close, YesSavesAndStopsTheDiscoveryBeforeTheEndWithoutAskingAgain) {
    SetSaveSettingsHook(SaveSettings);
    Load();
    // What is saved is the graph's own table switch, not the value loaded at start.
    Find(QStringLiteral("vkgGrafik")).setProperty("hasLoggerValuesTable", true);
    // The calls are copied at the moment the end is requested. A list read after the close could
    // not tell whether the discovery stopped before or after that request.
    std::vector<std::string> callsAtEnd;
    const platform::ProcessEndHandler recording = platform::SetProcessEndHandler([&](int) { callsAtEnd = LibraryCalls(); });
    boxes.Answer(Yes);
    Window().close();
    // The handler refers to a local variable, so the previous one must be back before the test
    // returns.
    platform::SetProcessEndHandler(recording);
    SetSaveSettingsHook({});

    EXPECT_EQ(boxes.Shown().size(), 1u) << "the nested close asks nothing";
    EXPECT_EQ(SavedGraphTable(), platform::RegValue::DWord(1));
    EXPECT_EQ(callsAtEnd, kStartedAndStopped);
    EXPECT_FALSE(Window().isVisible());
}

TEST_F(Close, ACloseFromCodeAsksNothingAndSavesNothing) {
    // With the real save routine installed, a missing value proves that this close did not save,
    // and not merely that there was nothing to call.
    SetSaveSettingsHook(SaveSettings);
    Load();
    Window().Unload();
    SetSaveSettingsHook({});
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_FALSE(SettingsSaved());
    EXPECT_EQ(LibraryCalls(), kStartedAndStopped);
    EXPECT_FALSE(Window().isVisible());
}

TEST_F(Close, TheExitButtonInsideAModalDialogLeavesTheEventLoopWithCodeZero) {
    Load();
    // Setting an empty handler hands back the recording one, which is kept so that it can be
    // restored at the end.
    const platform::MessageBoxHandler recordingBoxes = platform::SetMessageBoxHandler({});
    const platform::ProcessEndHandler recordingEnd = platform::SetProcessEndHandler({});
    ui::InstallProgramHandlers();
    // The real handlers, but a box that answers Yes.
    platform::SetMessageBoxHandler([](const platform::MessageRequest&) { return Yes; });
    bool dialogReturned = false;
    // A timer of 0 fires once the event loop runs. The dialog then opens a second loop inside it,
    // and the inner timer clicks Exit there, so the exit has to leave both loops. dialogReturned
    // shows that the inner one was left properly.
    QTimer::singleShot(0, &Window(), [&] {
        QDialog dialog(&Window());
        QTimer::singleShot(0, &dialog, [&] { Click(QStringLiteral("cmdHotKey_2")); });
        dialog.exec();
        dialogReturned = true;
    });
    const int code = QApplication::exec();
    platform::SetMessageBoxHandler(recordingBoxes);
    platform::SetFolderDialogHandler({});
    platform::SetDocumentOpenerHandler({});
    platform::SetUrlOpenerHandler({});
    platform::SetProcessEndHandler(recordingEnd);

    EXPECT_EQ(code, 0);
    EXPECT_EQ(ui::RequestedExitCode(), 0);
    EXPECT_TRUE(dialogReturned);
    EXPECT_FALSE(Window().isVisible());
}

} // namespace
} // namespace main_tests

namespace main_tests {
namespace {

TEST_F(Close, AnErrorInAHandlerShowsItsBoxAndTheWindowGoesOn) {
    Load();
    // The handler is replaced after the load, and the exception it throws must be caught before it
    // reaches Qt's event loop, which does not support exceptions passing through it.
    Window().Neighbours().ShowExport = [] { throw std::runtime_error("export broke"); };
    Click(QStringLiteral("cmdHotKey_7"));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].text.contains(QStringLiteral("601")));
    EXPECT_TRUE(boxes.Shown()[0].text.contains(QStringLiteral("export broke")));
    EXPECT_TRUE(Window().isVisible());
    EXPECT_FALSE(end.ExitCode());
}

} // namespace
} // namespace main_tests
