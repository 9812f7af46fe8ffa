// Two starts of the program meet: the second hands its command line to the first.

#include "platform/RegistryStore.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>

namespace {

// Upper limit for each single wait, so a process that hangs makes the test fail instead of
// blocking the run.
constexpr int kStartTimeoutMs = 30000;

// Gives the probe processes a private home, so that they meet each other and not an instance of
// the user running the tests. The folder is declared before the process, so it is destroyed after
// it and outlives its use.
class HandOverProcess : public ::testing::Test {
protected:
    QTemporaryDir home;
    QProcess first;

    void SetUp() override {
        QDir(home.path()).mkpath(QStringLiteral("Documents"));
        QDir(home.path()).mkpath(QStringLiteral("config"));
        QDir(home.path()).mkpath(QStringLiteral("runtime"));
        // The XDG rules ask for a runtime folder that its owner alone can access.
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    void TearDown() override {
        // The probe runs an event loop and would not stop by itself when a test is over or has
        // failed early.
        if (first.state() != QProcess::NotRunning) {
            first.kill();
            first.waitForFinished(kStartTimeoutMs);
        }
    }

    // Both starts must get the same folders, or the second would not find the first. The documents
    // variable is removed because an inherited value would lead out of the private home.
    QProcessEnvironment Environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("runtime")));
        env.insert(QStringLiteral("MORVALE_CONFIG_DIR"), home.filePath(QStringLiteral("config")));
        env.remove(QStringLiteral("XDG_DOCUMENTS_DIR"));
        return env;
    }

    void Start(QProcess& process, const QStringList& arguments) {
        process.setProcessEnvironment(Environment());
        // Error output stays apart, so library warnings cannot mix with the report lines that the
        // tests compare exactly.
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start(QStringLiteral(MORVALE_HANDOVER_PROBE), arguments);
        // A failing ASSERT leaves this helper but not the test that called it.
        ASSERT_TRUE(process.waitForStarted(kStartTimeoutMs));
    }

    // Reads the process's report lines until one equals or starts with want.
    static QStringList ReadUntil(QProcess& process, const QString& want) {
        QStringList lines;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
        while (std::chrono::steady_clock::now() < deadline) {
            while (process.canReadLine()) {
                // canReadLine promises a complete line, so the one character cut off is the
                // newline. Lines after the match stay buffered for the next call.
                lines << QString::fromUtf8(process.readLine()).chopped(1);
                if (lines.back().startsWith(want))
                    return lines;
            }
            // The short wait lets the deadline be checked again. A quiet moment is no failure
            // while the process runs; once it has ended no more lines can come.
            if (!process.waitForReadyRead(100) && process.state() == QProcess::NotRunning)
                break;
        }
        ADD_FAILURE() << "no \"" << want.toStdString() << "\" in: " << lines.join(u'|').toStdString()
                      << " stderr: " << process.readAllStandardError().toStdString();
        return lines;
    }

    // A second start: it must end at once without showing a window.
    void SecondStart(const QStringList& arguments) {
        QProcess second;
        Start(second, arguments);
        ASSERT_TRUE(second.waitForFinished(kStartTimeoutMs));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_FALSE(second.readAllStandardOutput().contains("shown"));
    }
};

TEST_F(HandOverProcess, ASecondStartHandsItsCommandLineToTheRunningInstance) {
    const QString file = home.filePath(QStringLiteral("Documents/00001A(010124120000).mv2"));
    QFile(file).open(QIODevice::WriteOnly);

    Start(first, {});
    ReadUntil(first, QStringLiteral("shown"));

    // QProcess passes arguments without a shell, so the quotes reach the program as characters.
    // They are still there in the handed-over line and gone in the opened one.
    SecondStart({QLatin1Char('"') + file + QLatin1Char('"')});
    EXPECT_EQ(ReadUntil(first, QStringLiteral("opened:")),
              (QStringList{QStringLiteral("handed-over:\"") + file + QLatin1Char('"'),
                           QStringLiteral("opened:") + file}));

    // Without arguments an empty text arrives, opens nothing, and the first instance serves on.
    SecondStart({});
    EXPECT_EQ(ReadUntil(first, QStringLiteral("handed-over:")), QStringList{QStringLiteral("handed-over:")});
    SecondStart({QStringLiteral("/no/such/file.mv2")});
    // Comparing the whole list also covers the empty hand-over before: had it opened something,
    // that line would come first here.
    EXPECT_EQ(ReadUntil(first, QStringLiteral("handed-over:")),
              QStringList{QStringLiteral("handed-over:/no/such/file.mv2")});
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(HandOverProcess, AStartAfterTheRunningInstanceEndedCarriesOnAsTheFirst) {
    Start(first, {});
    ReadUntil(first, QStringLiteral("shown"));
    first.kill(); // leaves its socket behind
    ASSERT_TRUE(first.waitForFinished(kStartTimeoutMs));

    // The new process has to report its window although the killed one left its socket; the
    // hand-over that follows shows that it listens as well.
    Start(first, {QStringLiteral("--ignored")});
    ReadUntil(first, QStringLiteral("shown"));
    SecondStart({});
    ReadUntil(first, QStringLiteral("handed-over:"));
}

TEST_F(HandOverProcess, TheConfirmedEndOfTheRunningInstanceSavesItsSettings) {
    Start(first, {});
    ReadUntil(first, QStringLiteral("shown"));
    SecondStart({QStringLiteral("--exit")});
    ASSERT_TRUE(first.waitForFinished(kStartTimeoutMs));
    // The store is found through this variable, so the test process must point to the same folder
    // as the probe. It is unset again before the checks, since a failing ASSERT would otherwise
    // leave it set for later tests.
    qputenv("MORVALE_CONFIG_DIR", home.filePath(QStringLiteral("config")).toUtf8());
    const auto width = platform::RegReadValue(platform::RegistryRoot::CurrentUser,
                                              QStringLiteral("SOFTWARE\\VELK GmbH\\Morvale"),
                                              QStringLiteral("frmMain Width"));
    qunsetenv("MORVALE_CONFIG_DIR");
    ASSERT_TRUE(width);
    // The width is stored in twips: 640 pixels times 15 give 9600.
    EXPECT_EQ(width->number, 640u * 15);
}

} // namespace
