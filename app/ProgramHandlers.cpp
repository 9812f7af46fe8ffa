/*
 * Answers the platform layer's requests with Qt: a handler takes a request, runs a modal dialog or
 * hands an address to the desktop, and turns the outcome into the plain value the platform
 * expects. A cancelled chooser yields an empty optional, an empty string or a null printer. Ending
 * the program takes another path: the exit code is kept in a static and the event loops are told
 * to quit, so that the code can still be read when no loop was running yet.
 */
#include "ProgramHandlers.h"

#include "platform/ColorDialog.h"
#include "platform/DocumentOpener.h"
#include "platform/FolderDialog.h"
#include "platform/MessageBox.h"
#include "platform/ProcessEnd.h"
#include "platform/SaveDialog.h"
#include "platform/UrlOpener.h"
#include "platform/widgets/PrintSetup.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QUrl>

namespace ui {
namespace {

using namespace platform::MsgBoxStyle;
using Result = QMessageBox::StandardButton;

// The default button's index sits in bits 8 and 9 of the style: 0x100 gives index 1, the second
// button.
constexpr int32_t kDefaultButtonMask = 0x300;
constexpr int32_t kDefaultButtonShift = 8;

struct ButtonCode {
    Result button;
    int32_t code;
};

// The order counts, because the style's default-button index picks from this list. A combination
// that is not listed gets a lone OK button.
std::vector<ButtonCode> ButtonsOf(int32_t style) {
    using namespace platform::MsgBoxResult;
    switch (style & ButtonsMask) {
    case OkCancel:
        return {{QMessageBox::Ok, Ok}, {QMessageBox::Cancel, Cancel}};
    case AbortRetryIgnore:
        return {{QMessageBox::Abort, Abort}, {QMessageBox::Retry, Retry}, {QMessageBox::Ignore, Ignore}};
    case YesNoCancel:
        return {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}, {QMessageBox::Cancel, Cancel}};
    case YesNo:
        return {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}};
    case RetryCancel:
        return {{QMessageBox::Retry, Retry}, {QMessageBox::Cancel, Cancel}};
    default:
        return {{QMessageBox::Ok, Ok}};
    }
}

// The masked bits are compared as one value, not tested one by one; a value outside the four cases
// gives a box without an icon.
QMessageBox::Icon IconOf(int32_t style) {
    switch (style & IconMask) {
    case Critical:
        return QMessageBox::Critical;
    case Question:
        return QMessageBox::Question;
    case Exclamation:
        return QMessageBox::Warning;
    case Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// File names and units can hold "<": the text is never markup.
int32_t ShowBox(const platform::MessageRequest& request) {
    // Built with no buttons, since they are added below from the same list that later translates
    // the answer.
    QMessageBox box(IconOf(request.style), request.title, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    const std::vector<ButtonCode> buttons = ButtonsOf(request.style);
    for (const ButtonCode& entry : buttons)
        box.addButton(entry.button);
    // 0x200 with YesNoCancel gives index 2, Cancel. With OkCancel index 2 lies past the end, so
    // the first button becomes the default.
    const size_t chosenDefault = static_cast<size_t>((request.style & kDefaultButtonMask) >> kDefaultButtonShift);
    box.setDefaultButton(buttons[chosenDefault < buttons.size() ? chosenDefault : 0].button);
    const auto pressed = static_cast<Result>(box.exec());
    for (const ButtonCode& entry : buttons)
        if (entry.button == pressed)
            return entry.code;
    // Closed without a button: the box's escape answer.
    return buttons.size() == 1 ? buttons[0].code : platform::MsgBoxResult::Cancel;
}

// A cancelled dialog returns an empty string, which is passed on as it is.
QString ChooseFolder(const platform::FolderDialogRequest& request) {
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), request.title, request.initialPath);
}

// Asks before replacing a file and adds no extension to a name typed without one.
std::optional<QString> ChooseSaveFile(const platform::SaveDialogRequest& request) {
    // filePath() joins folder and name, but returns an absolute file name unchanged, so the folder
    // then has no effect.
    const QString file = QFileDialog::getSaveFileName(QApplication::activeWindow(), request.title,
                                                      QDir(request.folder).filePath(request.fileName), request.filter);
    return file.isEmpty() ? std::nullopt : std::optional<QString>(file);
}

// Colour references hold red in the low byte.
std::optional<uint32_t> ChooseColor(const platform::ColorDialogRequest& request) {
    // 0x00FF8000 unpacks to red 0x00, green 0x80 and blue 0xFF; the top byte is ignored.
    const QColor start(static_cast<int>(request.color & 0xFF), static_cast<int>((request.color >> 8) & 0xFF),
                       static_cast<int>((request.color >> 16) & 0xFF));
    QColorDialog dialog(start, QApplication::activeWindow());
    // Qt's dialog always shows its custom colours.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Packs in the reverse order of the unpacking above: red 255, green 128, blue 0 becomes
    // 0x000080FF, the top byte staying zero.
    const QColor chosen = dialog.selectedColor();
    return static_cast<uint32_t>(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16));
}

// The chart's page margin, pens and marks are whole device pixels made for a
// printer of this resolution; at the screen's they would fill the page.
constexpr int kPrintResolution = 600;

// A printer of this run only: the system's default printer stays as it is.
std::shared_ptr<QPrinter> ChoosePrinter(const platform::PrintSetupRequest& request) {
    // Declared before the dialog, which holds only a raw pointer to it, so the printer outlives
    // the dialog. The dialog writes the user's choices into this object; on cancel it is dropped.
    std::shared_ptr<QPrinter> printer = MakeProgramPrinter();
    QPrintDialog dialog(printer.get(), request.owner ? request.owner : QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted ? printer : nullptr;
}

// fromLocalFile() keeps characters such as "#" or "%" part of the path instead of reading them as
// URL syntax.
bool OpenWithDesktop(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// Only a web address, never a program named anywhere: the desktop picks the browser.
bool OpenInBrowser(const QString& url) {
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme();
    return address.isValid() && (scheme == u"http" || scheme == u"https") && QDesktopServices::openUrl(address);
}

// One static shared by the writer and the reader below; empty until an end is requested.
std::optional<int>& EndedWith() {
    static std::optional<int> code;
    return code;
}

// exit() reaches only loops already running and is lost on one started later, so the code is
// stored as well for main() to check before it enters its loop.
void LeaveEventLoops(int exitCode) {
    EndedWith() = exitCode;
    QCoreApplication::exit(exitCode);
}

} // namespace

// The constructor picks a resolution of its own from the mode, so the fixed one must be set
// afterwards.
std::shared_ptr<QPrinter> MakeProgramPrinter() {
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setResolution(kPrintResolution);
    return printer;
}

// Empty means that no end was requested, and main() goes on into its event loop.
std::optional<int> RequestedExitCode() {
    return EndedWith();
}

// Shows nothing itself. Handlers look up the active window when they are called, so this can run
// before a window exists.
void InstallProgramHandlers() {
    platform::SetMessageBoxHandler(ShowBox);
    platform::SetFolderDialogHandler(ChooseFolder);
    platform::SetColorDialogHandler(ChooseColor);
    platform::SetPrintSetupHandler(ChoosePrinter);
    platform::SetSaveDialogHandler(ChooseSaveFile);
    platform::SetDocumentOpenerHandler(OpenWithDesktop);
    platform::SetUrlOpenerHandler(OpenInBrowser);
    platform::SetProcessEndHandler(LeaveEventLoops);
}

} // namespace ui
