/*
 * Runs the end of the program: question, settings save, form unloading, process end. Higher layers
 * plug in through the save hook and the unloader table, which is keyed by form name. Both paths
 * finish in ExitProgramForced, which does not return.
 */
#include "ExitProgram.h"

#include "core/ErrorBox.h"
#include "core/GlobalState.h"
#include "platform/MessageBox.h"
#include "platform/ProcessEnd.h"

#include <map>

using namespace Qt::StringLiterals;

namespace {

constexpr int32_t kExitPosition = 2;
constexpr int32_t kDeclined = platform::MsgBoxResult::No;

// An unloader registered under a name not in this list is never called at exit.
const QString kUnloadOrder[] = {u"frm90"_s,    u"frmCalibrate"_s, u"frmExport"_s, u"frmOnline"_s,
                                u"frmOpen"_s,  u"frmStart"_s,     u"frmText"_s,   u"frmToolTip"_s,
                                u"frmWorks"_s, u"frmMain"_s};

std::function<void()>& SaveSettingsHook() {
    // A function-local static exists from its first use on, whatever the order in which the
    // program's other globals are set up.
    static std::function<void()> save;
    return save;
}

std::map<QString, std::function<void()>>& FormUnloaders() {
    static std::map<QString, std::function<void()>> unloaders;
    return unloaders;
}

} // namespace

void SetSaveSettingsHook(std::function<void()> save) {
    SaveSettingsHook() = std::move(save);
}

void RegisterFormUnloader(const QString& formName, std::function<void()> unload) {
    // A second registration under the same name replaces the first.
    FormUnloaders()[formName] = std::move(unload);
}

void UnregisterFormUnloader(const QString& formName) {
    FormUnloaders().erase(formName);
}

void ExitProgramForced() {
    for (const QString& form : kUnloadOrder) {
        auto it = FormUnloaders().find(form);
        if (it == FormUnloaders().end())
            continue;
        // The entry leaves the table before the call, so an unloader that unregisters its own form
        // does not destroy the function being run, and a nested exit does not unload the form
        // twice.
        auto unload = std::move(it->second);
        FormUnloaders().erase(it);
        try {
            unload();
        } catch (const std::exception&) {
            // a form that fails to unload is skipped
        }
    }
    modGlobal.Loggers.clear();
    platform::EndProcess(0);
}

int16_t ExitProgram(bool Force) {
    if (!Force) {
        const int32_t style = platform::MsgBoxStyle::YesNo | platform::MsgBoxStyle::Question;
        if (platform::ShowMessageBox(LangText(110), style, modGlobal.AppTitle) == kDeclined)
            return kDeclined;
        try {
            if (SaveSettingsHook())
                SaveSettingsHook()();
        } catch (const std::exception& error) {
            // A failed save is shown, but the exit goes on.
            ShowErrorMessage(kExitPosition, ErrorBoxButtons, ErrorInfo::From(error));
        }
    }
    ExitProgramForced();
}
