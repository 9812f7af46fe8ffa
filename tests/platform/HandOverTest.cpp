/*
 * Passes a text from one program instance to another through a Unix domain socket, and checks the
 * private folder and the lock that go with it. The fixture points XDG_RUNTIME_DIR at a temporary
 * folder, and PrivateRuntimeFolder() derives from it the place for lock and socket. The server
 * handles its callers on the Qt event loop, so the sender gets a thread of its own while the test
 * thread keeps that loop turning.
 */
#include "platform/HandOver.h"
#include "platform/InstanceLock.h"
#include "platform/RuntimeFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace platform;

namespace {

// The hand-over server runs on an event loop, as in the program.
QCoreApplication& Application() {
    // QCoreApplication keeps referring to argc and argv, so they must live as long as it does. The
    // static object is built on the first call and shared by later ones, as a process may have
    // just one.
    static int argc = 1;
    static char name[] = "platform_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

struct HandOverTest : ::testing::Test {
    QTemporaryDir runtime;
    QByteArray previousRuntime = qgetenv("XDG_RUNTIME_DIR");

    void SetUp() override {
        Application();
        QFile::setPermissions(runtime.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", previousRuntime); }

    // Sends from another thread while this one runs the event loop, as a second process would.
    static bool SendWhileServing(const QString& socket, const QString& text) {
        // Both threads use done while running, so it is atomic. handled is written before done and
        // read after join(), which makes a plain bool enough.
        std::atomic<bool> done{false};
        bool handled = false;
        std::thread sender([&] {
            handled = SendHandOver(socket, text, std::chrono::seconds(5));
            done = true;
        });
        // Joining at once would block the event loop that has to serve the sender, which would
        // then run into its 5 s limit.
        while (!done)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        sender.join();
        return handled;
    }
};

TEST_F(HandOverTest, TheRuntimeFolderIsPrivateOrNotUsed) {
    const QString folder = PrivateRuntimeFolder();
    ASSERT_EQ(folder, runtime.filePath(QStringLiteral("morvale")));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    // st_mode also holds the file type, so the mask leaves just the permission bits to compare.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    ::chmod(QFile::encodeName(folder).constData(), 0755); // opened up by someone: not trusted
    EXPECT_EQ(PrivateRuntimeFolder(), QString());
}

TEST_F(HandOverTest, TheSocketIsNamedFromTheCaption) {
    EXPECT_EQ(
        HandOverSocketPath(QStringLiteral("/run/user/1000/morvale"), QStringLiteral("Morvale version 1.11")),
        QStringLiteral("/run/user/1000/morvale/Morvale_version_1.11.socket"));
    // "Ä" and "/" each become an underscore and the two dots stay, so "__.." plus ".socket" gives
    // "__...socket".
    EXPECT_EQ(HandOverSocketPath(QStringLiteral("/r"), QStringLiteral("Ä/..")),
              QStringLiteral("/r/__...socket"));
    EXPECT_EQ(HandOverSocketPath(QString(), QStringLiteral("Morvale")), QString());
    EXPECT_EQ(HandOverSocketPath(QStringLiteral("/r"), QString(200, QLatin1Char('x'))),
              QString()); // too long
}

TEST_F(HandOverTest, OnlyOneInstanceHoldsTheLock) {
    const QString folder = PrivateRuntimeFolder();
    {
        InstanceLock first;
        InstanceLock second;
        EXPECT_EQ(first.Acquire(folder), InstanceLock::Outcome::Acquired);
        // Both locks belong to the same process, so the second must be refused even there, not
        // just between processes.
        EXPECT_EQ(second.Acquire(folder), InstanceLock::Outcome::HeldElsewhere);
    }
    // The two locks above are destroyed by now, and that alone must have released the folder.
    InstanceLock later;
    EXPECT_EQ(later.Acquire(folder), InstanceLock::Outcome::Acquired);
    InstanceLock nowhere;
    EXPECT_EQ(nowhere.Acquire(QString()), InstanceLock::Outcome::Unavailable);
}

TEST_F(HandOverTest, TheTextReachesTheHandlerBeforeTheSenderGoesOn) {
    const QString socket = HandOverSocketPath(PrivateRuntimeFolder(), QStringLiteral("Morvale version 1.11"));
    EXPECT_FALSE(SendHandOver(socket, QStringLiteral("x"), std::chrono::seconds(1))); // nobody listens

    QStringList received;
    HandOverServer server;
    ASSERT_TRUE(server.Listen(socket, [&](const QString& text) { received << text; }));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(socket).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    EXPECT_TRUE(SendWhileServing(socket, QStringLiteral("\"/data/Ä b.mv2\"")));
    // An empty text is a message too: the sender gets true and the handler is called with an empty
    // string.
    EXPECT_TRUE(SendWhileServing(socket, QString()));
    EXPECT_EQ(received, (QStringList{QStringLiteral("\"/data/Ä b.mv2\""), QString()}));

    server.Close();
    EXPECT_FALSE(QFile::exists(socket));
}

TEST_F(HandOverTest, ASocketLeftByAnEndedInstanceIsReplaced) {
    const QString socket = HandOverSocketPath(PrivateRuntimeFolder(), QStringLiteral("Morvale"));
    // bind() creates the socket file and close() does not remove it. The path therefore stays
    // taken with nobody listening, as after a program that ended without cleaning up.
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socket);
    std::copy(path.begin(), path.end(), address.sun_path);
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(stale);

    int handled = 0;
    HandOverServer server;
    ASSERT_TRUE(server.Listen(socket, [&](const QString&) { ++handled; }));
    EXPECT_TRUE(SendWhileServing(socket, QStringLiteral("x")));
    EXPECT_EQ(handled, 1);
}

} // namespace
