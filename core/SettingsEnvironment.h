#pragma once

#include <QString>

#include <vector>

// Where the settings load looks on this machine: the program folder and the
// candidates for the data root. Tests put their own in place.

// A tested folder and the data root it gives when it exists.
struct DataRootCandidate {
    QString TestedFolder;
    QString DataRoot;
};

struct SettingsEnvironment {
    QString ProgramFolder;
    std::vector<DataRootCandidate> DataRoots;
};

// The folder of the running executable, and the user's documents folder
// giving "<documents>/Loggerdata".
SettingsEnvironment DefaultSettingsEnvironment();

const SettingsEnvironment& CurrentSettingsEnvironment();
// Returns the environment it replaces; one with an empty ProgramFolder restores the default.
SettingsEnvironment SetSettingsEnvironment(SettingsEnvironment environment);
