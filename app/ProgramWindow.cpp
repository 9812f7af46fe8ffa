/*
 * Builds the main window and connects its dialogs to it. The language is read from modGlobal, so
 * the settings must be loaded before. Translated button texts come first, then the control
 * libraries, whose failure shows a message box and ends the program before a window is made. The
 * dialogs share one set of services that call back into the new window.
 */
#include "ProgramWindow.h"

#include "core/GlobalState.h"
#include "platform/MessageBox.h"
#include "platform/ProcessEnd.h"
#include "ui/calibrate/CalibrationDialogs.h"
#include "ui/dialogs/FileDialogs.h"
#include "ui/dialogs/OnlineLauncher.h"
#include "ui/dialogs/TextDialog.h"
#include "ui/main/ControlRegistration.h"
#include "ui/main/GraphMembers.h"
#include "ui/main/ProgramParts.h"
#include "ui/main/frmMain.h"
#include "ui/start/StartDialog.h"
#include "ui/start/StartEntries.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

constexpr int32_t kLibraryFailed = 9112;
constexpr int kLibraryFailedExit = 1;

// A control library of the program folder; registered here, after the
// settings, so that its message speaks the user's language.
void RegisterControls(const QString& fileName, const QStringList& progIds) {
    // Looked up beside the executable, whatever the current directory is.
    const QString library = QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
    if (ui::EnsureControlLibraryRegistered(library, progIds))
        return;
    platform::ShowMessageBox(LangText(kLibraryFailed).arg(library), platform::MsgBoxStyle::Critical,
                             modGlobal.AppTitle);
    // Leaves through platform::ProcessEnded, which main() turns into the exit code, so the window
    // is not built without its controls.
    platform::EndProcess(kLibraryFailedExit);
}

// The buttons of message boxes and the standard dialogs speak the program's
// language, not the desktop's; English is Qt's own.
void LoadStandardDialogTexts() {
    if (modGlobal.LanguageBase != LanguageBases::German)
        return;
    // Static because installTranslator() does not take ownership: the translator must outlive this
    // function. If loading fails nothing is installed and the texts stay English.
    static QTranslator german;
    if (german.load(u"qtbase_de"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&german);
}

} // namespace

std::unique_ptr<MainWindowSeam> ProgramWindow() {
    LoadStandardDialogTexts();
    RegisterControls(QStringLiteral(MORVALE_KERTIX_FILE),
                     {u"Kertix.LoggerList"_s, u"Kertix.LoggerWorks"_s, u"Kertix.KeyButton"_s});
    RegisterControls(QStringLiteral(MORVALE_GRAPH_FILE), ui::GraphProgIds);
    auto window = std::make_unique<ui::frmMain>(ui::ProgramParts());
    ui::frmMain& main = *window;
    // The callbacks hold a reference to the window object itself, not to the unique_ptr, so
    // handing the pointer to the caller leaves them valid. They must not run once the window is
    // destroyed.
    const ui::DialogServices services{&main.Works(), [&main] { main.Fill_lgwLogger(); },
                                      [&main](LoggerRecord& r) { main.ReleaseLegends(r); }};
    ui::InstallStartDialog(main, services);
    ui::InstallCalibrationDialogs(main, services);
    // Captures the services by copy, since the local is gone when the handler is called.
    ui::SetOffsetDialogHandler(
        [services](QWidget& owner, int16_t position) { ui::OpenOffsetDialog(owner, position, services); });
    ui::InstallTextDialog(main, services);
    ui::InstallFileDialogs(main, services);
    ui::InstallOnlineView(main, services);
    return window;
}
