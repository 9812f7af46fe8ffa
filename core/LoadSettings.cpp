/*
 * Fills modGlobal from the user's and the machine's stored settings, falling back to defaults,
 * standard places or a question to the user when a value is missing or its folder is gone.
 * LoadSettings fixes the order, because later steps read what earlier ones wrote: the manual is
 * looked up relative to the program folder, and its error box carries the title. A data folder
 * picked during the dump-folder step is handed on to the measurement step. Folder failures are
 * thrown as RuntimeError inside the TrapFatal call that wraps the whole sequence.
 */
#include "LoadSettings.h"

#include "core/ComSettingsStore.h"
#include "core/DateFunctions.h"
#include "core/ErrorBox.h"
#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "core/SettingsEnvironment.h"
#include "core/SettingsStore.h"
#include "core/SettingsValues.h"
#include "core/WindowFunctions.h"
#include "core/ZoomTable.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

constexpr int32_t kLoadPosition = 1;
constexpr int32_t kPathNotFound = 76;
constexpr int32_t kDefaultWaitCount = 10;
// A remembered root shorter than this, the empty string included, is passed over and the user is
// asked.
constexpr qsizetype kShortestRememberedRoot = 3;

bool FolderExists(const QString& path) {
    return !path.isEmpty() && QFileInfo(path).isDir();
}

// Adds the slash only when it is missing, so "/" and "Temp" give "/Temp", not "//Temp".
QString JoinPath(const QString& folder, const QString& name) {
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// mkdir makes a single level, so the parent must exist already; the callers therefore create the
// root before the subfolder in it. An existing folder is left as it is.
void CreateFolder(const QString& path) {
    if (!FolderExists(path) && !QDir().mkdir(path))
        throw RuntimeError(kPathNotFound, qPrintable(u"Path not found: "_s + path));
}

// The data root of the first candidate whose tested folder exists; "" when none.
QString CandidateDataRoot() {
    // The order of DataRoots is the order of preference. The tested folder and the returned root
    // are separate paths, so the root itself may still have to be created by the caller.
    for (const DataRootCandidate& candidate : CurrentSettingsEnvironment().DataRoots)
        if (FolderExists(candidate.TestedFolder))
            return candidate.DataRoot;
    return {};
}

// Asks until an existing folder is chosen; a cancel ends the program.
QString AskForDataFolder() {
    for (;;) {
        const QString chosen = BrowseForFolder(nullptr, QDir::rootPath(), LangText(332));
        if (chosen.isEmpty())
            ExitProgramForced();
        if (FolderExists(chosen))
            return chosen;
    }
}

void LoadLanguage() {
    const SettingsStore user(RegistryRoot::CurrentUser);
    const SettingsStore machine(RegistryRoot::LocalMachine);
    // The user's own value wins; the machine's is read only when the user has none.
    std::optional<int32_t> language = user.DWord(SettingsValue::Language);
    if (!language)
        language = machine.DWord(SettingsValue::Language);
    // An empty optional compares unequal to German, so a missing value gives English, as does any
    // other number.
    modGlobal.LanguageBase =
        language == LanguageBases::German ? LanguageBases::German : LanguageBases::English;
}

// A stored folder survives only when it exists directly inside the program folder.
void LoadProgramFolder(const SettingsStore& user) {
    const QString programFolder = CurrentSettingsEnvironment().ProgramFolder;
    QString path = user.String(SettingsValue::AppPath);
    if (!FolderExists(path))
        path = programFolder;
    // With the program folder "/opt/app", a stored "/opt/app/sub" is cut to "/opt/app" and kept,
    // while "/opt/app/a/b" is replaced. The max turns the -1 of a path without a slash into 0,
    // because left(-1) would return the whole string.
    if (path.left(std::max<qsizetype>(path.lastIndexOf(u'/'), 0)) != programFolder)
        path = programFolder;
    modGlobal.AppPath = path;
}

// Returns the data root it chose with the user, for the measurement folder.
QString LoadDumpFolder(const SettingsStore& user) {
    modGlobal.AppTempPath = user.String(SettingsValue::AppTempPath);
    if (FolderExists(modGlobal.AppTempPath))
        return {};
    // From here on the result stays empty unless the user was asked, which tells
    // LoadMeasurementFolder whether there is a choice to reuse.
    QString root = CandidateDataRoot();
    QString remembered;
    if (root.isEmpty()) {
        // The chosen folder becomes the parent: picking "/data" makes the root "/data/Loggerdata".
        root = JoinPath(AskForDataFolder(), u"Loggerdata"_s);
        remembered = root;
    }
    CreateFolder(root);
    modGlobal.AppTempPath = JoinPath(root, u"Temp"_s);
    CreateFolder(modGlobal.AppTempPath);
    return remembered;
}

// Tries in turn the stored folder, a standard place, the root remembered from LoadDumpFolder and
// finally the user. A folder picked here is the root itself, so "MVL" goes directly inside it.
void LoadMeasurementFolder(const SettingsStore& user, const QString& rememberedRoot) {
    modGlobal.AppMVLPath = user.String(SettingsValue::AppMVLPath);
    if (FolderExists(modGlobal.AppMVLPath))
        return;
    QString root = CandidateDataRoot();
    if (root.isEmpty())
        root = rememberedRoot.size() >= kShortestRememberedRoot && FolderExists(rememberedRoot)
                   ? rememberedRoot
                   : AskForDataFolder();
    CreateFolder(root);
    modGlobal.AppMVLPath = JoinPath(root, u"MVL"_s);
    CreateFolder(modGlobal.AppMVLPath);
}

// The manual of the language must lie in the program folder; without it the program ends.
void LoadManual(const SettingsStore& user) {
    const QString manual = LangText(275);
    const QString inProgramFolder = JoinPath(modGlobal.AppPath, manual);
    QString help = user.String(SettingsValue::AppHelpFile);
    // Without a slash the index is -1: mid(0) then takes the whole text as the file name and the
    // folder stays empty. An empty setting thus fails the name test below and is replaced.
    const qsizetype slash = help.lastIndexOf(u'/');
    const QString fileName = help.mid(slash + 1);
    const QString folder = help.left(std::max<qsizetype>(slash, 0));
    if (fileName.toUpper() != manual.toUpper() || !folder.startsWith(modGlobal.AppPath))
        help = inProgramFolder;
    // A stored path can pass the tests above although its file is gone, so the program folder gets
    // one more try before the error box.
    if (!QFileInfo(help).isFile()) {
        help = inProgramFolder;
        if (!QFileInfo(help).isFile()) {
            platform::ShowMessageBox(LangText(274), platform::MsgBoxStyle::Critical, modGlobal.AppTitle);
            ExitProgramForced();
        }
    }
    modGlobal.AppHelpFile = help;
}

void LoadZoomTable() {
    const SettingsStore zoom(RegistryRoot::CurrentUser, SettingsValue::ZoomKey);
    modGlobal.ZoomTable = DefaultZoomTable();
    // The set of entries comes from the default table; stored values replace only the zoom of an
    // entry, and one without a stored value keeps its default.
    for (ZoomEntry& entry : modGlobal.ZoomTable)
        entry.Zoom = zoom.DWord(ZoomValueName(entry)).value_or(entry.Zoom);
}

void LoadThresholds() {
    const SettingsStore store(RegistryRoot::CurrentUser, SettingsValue::ThresholdKey);
    const ThresholdSettings defaults;
    ThresholdSettings& t = modGlobal.Threshold;
    // Stored numbers are whole hundredths, so 1250 is read as 12.5. The default is already in real
    // units and must not be divided.
    auto value = [&](const QString& name, double whenMissing) {
        const auto stored = store.DWord(name);
        return stored ? *stored / 100.0 : whenMissing;
    };
    auto color = [&](const QString& name, int32_t whenMissing) {
        return store.DWord(name).value_or(whenMissing);
    };
    t.Visible = store.Flag(u"Visible"_s, defaults.Visible);
    // The set ids are not read from the store; all three start at -1, the value AddLogger also
    // gives SetID.
    t.MinSetID = -1;
    t.MinValue = value(u"Min Value"_s, defaults.MinValue);
    t.MinOn = store.Flag(u"Min On"_s, defaults.MinOn);
    t.MinColor = color(u"Min Color"_s, defaults.MinColor);
    t.MiddleSetID = -1;
    t.MiddleValue = value(u"Middle Value"_s, defaults.MiddleValue);
    t.MiddleOn = store.Flag(u"Middle On"_s, defaults.MiddleOn);
    t.MiddleColor = color(u"Middle Color"_s, defaults.MiddleColor);
    t.MaxSetID = -1;
    t.MaxValue = value(u"Max Value"_s, defaults.MaxValue);
    t.MaxOn = store.Flag(u"Max On"_s, defaults.MaxOn);
    t.MaxColor = color(u"Max Color"_s, defaults.MaxColor);
}

void LoadDateFormats() {
    QString dateSeparator;
    QString timeSeparator;
    modGlobal.DateFormat.clear();
    DetectDateFormat(dateSeparator, modGlobal.DateFormat, timeSeparator);
    // With ":" as separator this gives "HH:nn:ss", the form LocaleService::QtTimePattern
    // translates for Qt.
    modGlobal.TimeFormat = u"HH"_s + timeSeparator + u"nn"_s + timeSeparator + u"ss"_s;
}

} // namespace

void LoadSettings() {
    TrapFatal(kLoadPosition, [] {
        ClearLoggers();
        modGlobal.RegistryBase = resources::StringTableEntry(2);
        LoadLanguage();
        // Needed before LoadManual, which shows it as the title of its error box.
        modGlobal.AppTitle = LangText(101) + u' ' + resources::StringTableEntry(1);
        const SettingsStore user(RegistryRoot::CurrentUser);
        LoadProgramFolder(user);
        const QString rememberedRoot = LoadDumpFolder(user);
        const int32_t wait = SettingsStore(RegistryRoot::LocalMachine).DWord(SettingsValue::Wait).value_or(0);
        // A missing value and a stored 0 both give 10.
        modGlobal.WaitCount = wait == 0 ? kDefaultWaitCount : wait;
        LoadMeasurementFolder(user, rememberedRoot);
        LoadManual(user);
        modGlobal.PrintColor = user.Flag(SettingsValue::PrintColor, true);
        modGlobal.SearchCount = 1;
        modGlobal.ShowGraphTable = user.Flag(SettingsValue::ShowGraphTable, false);
        LoadZoomTable();
        LoadThresholds();
        modGlobal.ShowAdditionalInfo = user.Flag(SettingsValue::ShowAdditionalInfo, false);
        LoadDateFormats();
        LoadComSettings();
    });
}
