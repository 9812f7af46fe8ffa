#include "MainFixture.h"

#include "controls/loggerlist/KertixServer.h"
#include "platform/RegistryStore.h"
#include "platform/widgets/ControlServer.h"
#include "ui/main/ControlRegistration.h"

namespace main_tests {
namespace {

using Registration = MainWindowTest;

const QStringList kProgIds{QStringLiteral("Kertix.LoggerList"), QStringLiteral("Kertix.LoggerWorks"),
                           QStringLiteral("Kertix.KeyButton")};

QString Kertix() {
    return platform::LibraryPathOf(reinterpret_cast<const void*>(&DllRegisterServer));
}

TEST_F(Registration, RegistersWhenUnregisteredOrRegisteredFromAnotherFolder) {
    ASSERT_EQ(DllUnregisterServer(), platform::S_Ok);
    EXPECT_TRUE(platform::RegisteredLibrary(kProgIds[0]).isEmpty());
    EXPECT_TRUE(ui::EnsureControlLibraryRegistered(Kertix(), kProgIds));
    for (const QString& progId : kProgIds)
        EXPECT_EQ(platform::RegisteredLibrary(progId), Kertix()) << progId.toStdString();

    // Another build of the program registered its own copy.
    const QString classId = platform::RegReadValue(platform::RegistryRoot::CurrentUser,
                                                   QStringLiteral("Software\\Classes\\Kertix.KeyButton\\CLSID"), {})
                                ->text;
    platform::RegWriteValue(platform::RegistryRoot::CurrentUser,
                            QStringLiteral("Software\\Classes\\CLSID\\") + classId + QStringLiteral("\\InprocServer32"),
                            {}, platform::RegValue::String(QStringLiteral("/elsewhere/build/libKertix.so")));
    EXPECT_EQ(platform::RegisteredLibrary(kProgIds[2]), QStringLiteral("/elsewhere/build/libKertix.so"));
    EXPECT_TRUE(ui::EnsureControlLibraryRegistered(Kertix(), kProgIds));
    EXPECT_EQ(platform::RegisteredLibrary(kProgIds[2]), Kertix());
}

TEST_F(Registration, ALibraryThatCannotLoadFails) {
    ASSERT_EQ(DllUnregisterServer(), platform::S_Ok);
    EXPECT_FALSE(ui::EnsureControlLibraryRegistered(folder.filePath(QStringLiteral("libKertix.so")), kProgIds));
    EXPECT_FALSE(ui::EnsureControlLibraryRegistered(File(QStringLiteral("libKertix.so"), "not a library"), kProgIds));
}

} // namespace
} // namespace main_tests
