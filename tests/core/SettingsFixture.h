/*
 * Provides the surroundings that the settings and window function tests share. The process-wide
 * folder dialog handler and settings environment are swapped in during set-up, with the former
 * ones kept and put back in tear-down. Small helpers read and write registry values below the
 * program's key without going through the code under test.
 */
#pragma once

#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "core/SettingsEnvironment.h"
#include "platform/FolderDialog.h"
#include "platform/RegistryStore.h"

#include "CoreFixture.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <deque>

// A machine for the settings load: an empty registry, a program folder with
// both manuals, a documents folder that a test may remove, and a folder
// dialog that answers from a queue ("" when empty, like a cancel).
struct SettingsTest : CoreTest {
    testing_support::TempConfigDir config;
    testing_support::RecordingMessageBoxes boxes;
    testing_support::RecordingProcessEnd end;
    ScopedLocale locale{QLocale(QLocale::English, QLocale::UnitedKingdom)};
    // The folder is deleted with the fixture, along with everything a test has put below it.
    QTemporaryDir machine;
    std::deque<QString> folderAnswers;
    // Every request is kept in order, so a test can check what the dialog was asked for, also when
    // it was cancelled.
    std::vector<platform::FolderDialogRequest> folderRequests;
    platform::FolderDialogHandler previousDialog;
    SettingsEnvironment previousEnvironment;

    QString Path(const QString& relative) const { return machine.filePath(relative); }
    QString ProgramFolder() const { return Path(QStringLiteral("bin")); }
    QString Documents() const { return Path(QStringLiteral("home/Documents")); }

    void SetUp() override {
        // The base is set up first and torn down last, so it is in place for everything done here.
        CoreTest::SetUp();
        QDir(machine.path()).mkpath(QStringLiteral("bin"));
        QDir(machine.path()).mkpath(QStringLiteral("home/Documents"));
        for (const char* manual : {"bin/Morvale(D).pdf", "bin/Morvale(E).pdf"})
            Touch(Path(QString::fromLatin1(manual)));
        // The call returns the environment it replaces. Of the two document paths only the first
        // exists at this point, as "Loggerdata" is not created.
        previousEnvironment = SetSettingsEnvironment(
            {ProgramFolder(),
             {{Documents() + QLatin1Char('/'), Documents() + QStringLiteral("/Loggerdata")}}});
        // The handler holds a pointer to this fixture, so it must be replaced before the fixture
        // is destroyed. TearDown does that.
        previousDialog =
            platform::SetFolderDialogHandler([this](const platform::FolderDialogRequest& request) {
                folderRequests.push_back(request);
                // front() on an empty queue is undefined, so the empty case has to be answered
                // first.
                if (folderAnswers.empty())
                    return QString();
                const QString answer = folderAnswers.front();
                folderAnswers.pop_front();
                return answer;
            });
    }
    void TearDown() override {
        platform::SetFolderDialogHandler(std::move(previousDialog));
        SetSettingsEnvironment(std::move(previousEnvironment));
        CoreTest::TearDown();
    }

    // Opening for writing creates the file, or empties one that exists. A failed assertion leaves
    // only this function, so the caller runs on with the failure recorded.
    static void Touch(const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    }
    static void WriteUserString(const QString& name, const QString& value, const QString& subkey = {}) {
        platform::RegWriteValue(platform::RegistryRoot::CurrentUser, Key(subkey), name,
                                platform::RegValue::String(value));
    }
    static void WriteDWord(platform::RegistryRoot root, const QString& name, int32_t value,
                           const QString& subkey = {}) {
        // Negative numbers keep their bit pattern: -2 is stored as 4294967294 and turns back into
        // -2 when cast to int32_t.
        platform::RegWriteValue(root, Key(subkey), name,
                                platform::RegValue::DWord(static_cast<uint32_t>(value)));
    }
    static std::optional<platform::RegValue> ReadUser(const QString& name, const QString& subkey = {}) {
        return platform::RegReadValue(platform::RegistryRoot::CurrentUser, Key(subkey), name);
    }
    // An empty subkey means the program's key itself, without a trailing backslash.
    static QString Key(const QString& subkey) {
        const QString base = QStringLiteral("SOFTWARE\\VELK GmbH\\Morvale");
        return subkey.isEmpty() ? base : base + QLatin1Char('\\') + subkey;
    }
};
