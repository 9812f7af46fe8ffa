/*
 * Keeps one environment for the process, filled with the default when first asked for and
 * replaceable at run time. The default needs the QCoreApplication object to exist.
 */
#include "SettingsEnvironment.h"

#include <QCoreApplication>
#include <QStandardPaths>

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

std::optional<SettingsEnvironment>& Installed() {
    static std::optional<SettingsEnvironment> environment;
    return environment;
}

} // namespace

SettingsEnvironment DefaultSettingsEnvironment() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    SettingsEnvironment environment{QCoreApplication::applicationDirPath(), {}};
    // Without a documents folder there is no candidate, instead of one at the file system's root.
    if (!documents.isEmpty())
        environment.DataRoots.push_back({documents + u'/', documents + u"/Loggerdata"_s});
    return environment;
}

const SettingsEnvironment& CurrentSettingsEnvironment() {
    if (!Installed())
        Installed() = DefaultSettingsEnvironment();
    return *Installed();
}

SettingsEnvironment SetSettingsEnvironment(SettingsEnvironment environment) {
    // Copied before the change, because the reference points into the object that is replaced or
    // reset below.
    SettingsEnvironment previous = CurrentSettingsEnvironment();
    if (environment.ProgramFolder.isEmpty())
        Installed().reset();
    else
        Installed() = std::move(environment);
    return previous;
}
