/*
 * Checks that the program's control libraries get registered when they are missing or registered
 * from elsewhere, and that a library that cannot load is reported as a failure. The tests work on
 * the registry entries themselves: they unregister a library, or overwrite its path, and then look
 * at what EnsureControlLibraryRegistered makes of it.
 */
#include "MainFixture.h"

#include "controls/loggerlist/KertixServer.h"
#include "platform/RegistryStore.h"
#include "platform/widgets/ControlServer.h"
#include "ui/main/ControlRegistration.h"
#include "ui/main/GraphMembers.h"

#include <QFileInfo>
#include <QLibrary>

namespace main_tests {
namespace {

using Registration = MainWindowTest;

// A control library that the program registers at its start, loaded by path.
struct ControlLibrary {
    QString path;
    QStringList progIds;
};

std::vector<ControlLibrary> ProgramLibraries() {
    // The list controls are linked into the test, so the address of one of their functions leads
    // to the path of the library that holds it. The graph's path comes from the build.
    return {{platform::LibraryPathOf(reinterpret_cast<const void*>(&DllRegisterServer)),
             {QStringLiteral("Kertix.LoggerList"), QStringLiteral("Kertix.LoggerWorks"),
              QStringLiteral("Kertix.KeyButton")}},
            {QStringLiteral(MORVALE_TEST_GRAPH_LIBRARY), ui::GraphProgIds}};
}

QString Canonical(const QString& path) {
    // Resolves links and relative parts, so two spellings of one file compare equal. A file that
    // does not exist gives an empty string.
    return QFileInfo(path).canonicalFilePath();
}

platform::HResult Unregister(const QString& library) {
    using Entry = platform::HResult (*)();
    // resolve loads the library if needed and gives null when the library or the symbol is
    // missing, which becomes E_Fail below. The function stays callable after the temporary
    // QLibrary is gone, because its destructor does not unload.
    const auto unregister = reinterpret_cast<Entry>(QLibrary(library).resolve("DllUnregisterServer"));
    return unregister ? unregister() : platform::E_Fail;
}

TEST_F(Registration, RegistersWhenUnregisteredOrRegisteredFromAnotherFolder) {
    for (const ControlLibrary& library : ProgramLibraries()) {
        SCOPED_TRACE(library.path.toStdString());
        ASSERT_EQ(Unregister(library.path), platform::S_Ok);
        EXPECT_TRUE(platform::RegisteredLibrary(library.progIds[0]).isEmpty());
        EXPECT_TRUE(ui::EnsureControlLibraryRegistered(library.path, library.progIds));
        for (const QString& progId : library.progIds)
            EXPECT_EQ(Canonical(platform::RegisteredLibrary(progId)), Canonical(library.path))
                << progId.toStdString();

        // Another build of the program registered its own copy.
        const QString foreign = QStringLiteral("/elsewhere/build/") + QFileInfo(library.path).fileName();
        // The class id is the default value of the ProgID's CLSID key. It exists at this point
        // because the library was registered just above.
        const QString classId = platform::RegReadValue(platform::RegistryRoot::CurrentUser,
                                                       QStringLiteral("Software\\Classes\\") +
                                                           library.progIds.back() + QStringLiteral("\\CLSID"),
                                                       {})
                                    ->text;
        // Only the last ProgID's class is redirected. The others still name the right library, so
        // looking at the first one alone would miss the change.
        platform::RegWriteValue(platform::RegistryRoot::CurrentUser,
                                QStringLiteral("Software\\Classes\\CLSID\\") + classId +
                                    QStringLiteral("\\InprocServer32"),
                                {}, platform::RegValue::String(foreign));
        // Compared as plain text, since the foreign file does not exist and its canonical path
        // would be empty.
        EXPECT_EQ(platform::RegisteredLibrary(library.progIds.back()), foreign);
        EXPECT_TRUE(ui::EnsureControlLibraryRegistered(library.path, library.progIds));
        EXPECT_EQ(Canonical(platform::RegisteredLibrary(library.progIds.back())), Canonical(library.path));
    }
}

TEST_F(Registration, ALibraryThatCannotLoadFails) {
    // With the controls unregistered first, an earlier registration cannot be what decides the
    // results below.
    ASSERT_EQ(DllUnregisterServer(), platform::S_Ok);
    const QStringList progIds = ProgramLibraries().front().progIds;
    // Two ways to fail: first a path where this test has put no file, then a file of that name
    // whose content is plain text.
    EXPECT_FALSE(
        ui::EnsureControlLibraryRegistered(folder.filePath(QStringLiteral("libKertix.so")), progIds));
    EXPECT_FALSE(
        ui::EnsureControlLibraryRegistered(File(QStringLiteral("libKertix.so"), "not a library"), progIds));
}

} // namespace
} // namespace main_tests
