/*
 * Registers and unregisters a small made-up server in the user's part of the registry, then calls
 * a control through its dispatch object. The registration tests share a fault hook that makes
 * chosen keys fail, which shows the order of the steps and what a failed run leaves behind. The
 * dispatch tests use ArrayTaker, which records what arrives so that argument conversion and verbs
 * can be checked. Its member tables have to agree with its Take method.
 */
#include "platform/RegistryStore.h"
#include "platform/widgets/ControlServer.h"
#include "platform/widgets/Dispatch.h"

#include "TestSupport.h"

#include <QObject>

#include <gtest/gtest.h>

namespace {

using platform::ClassKind;
using platform::RegistryRoot;

// Exists, DefaultOf and FailUnder put this in front of their argument, so the keys below are
// written relative to it.
const QString kClasses = QStringLiteral("Software\\Classes\\");
const QString kLibraryKey = QStringLiteral("TypeLib\\{11111111-0000-0000-0000-000000000001}");
const QString kControlKey = QStringLiteral("CLSID\\{11111111-0000-0000-0000-000000000002}");
const QString kPageKey = QStringLiteral("CLSID\\{11111111-0000-0000-0000-000000000003}");
const QString kListKey = QStringLiteral("CLSID\\{11111111-0000-0000-0000-000000000004}");

// One class of each kind, and the order matters: the failure tests rely on the control coming
// before the page and the page before the list. The first entry leaves out its kind and gets the
// control entries.
constexpr platform::ClassRegistration kClassList[] = {
    {"Test Control", "Test.Control.1", "{11111111-0000-0000-0000-000000000002}", 0x20191, 1},
    {"Test Page", "Test.Page.1", "{11111111-0000-0000-0000-000000000003}", 0, 0, ClassKind::PropertyPage},
    {"TestList", "TestList", "{11111111-0000-0000-0000-000000000004}", 0, 0, ClassKind::Automation},
};

// The 1 and 0 after the library id come back as "1.0" under the control's Version key, and the
// path comes back under InprocServer32.
platform::ControlServer TestServer() {
    return {{"TestLib", "{11111111-0000-0000-0000-000000000001}", 1, 0},
            kClassList,
            QStringLiteral("/opt/test.so")};
}

bool Exists(const QString& key) {
    return platform::RegKeyExists(RegistryRoot::CurrentUser, kClasses + key);
}

// An absent value gives a null string, so a missing entry shows as a failed comparison and the
// empty optional is not dereferenced.
QString DefaultOf(const QString& key) {
    const auto value = platform::RegReadValue(RegistryRoot::CurrentUser, kClasses + key, QString());
    return value ? value->text : QString();
}

class Server : public ::testing::Test {
protected:
    // Clears the hook after each test, or a fault set by one test would still be active in the
    // next.
    void TearDown() override { platform::SetRegistrationFault({}); }
    // Fails every write or removal under the key.
    static void FailUnder(const QString& key) {
        // A new predicate replaces the previous one. The key is captured by copy because the hook
        // is called after this function has returned, and the prefix match also covers the
        // subkeys.
        platform::SetRegistrationFault(
            [key](const QString& written) { return written.startsWith(kClasses + key); });
    }
    testing_support::TempConfigDir config;
};

TEST_F(Server, EachKindOfClassGetsItsOwnEntriesUnderItsUserTypeName) {
    ASSERT_EQ(platform::RegisterServer(TestServer()), platform::S_Ok);
    EXPECT_EQ(DefaultOf(kControlKey), QStringLiteral("Test Control"));
    EXPECT_EQ(DefaultOf(kPageKey), QStringLiteral("Test Page"));
    EXPECT_EQ(DefaultOf(kListKey), QStringLiteral("TestList"));
    EXPECT_EQ(DefaultOf(QStringLiteral("Test.Page.1\\CLSID")),
              QStringLiteral("{11111111-0000-0000-0000-000000000003}"));
    EXPECT_EQ(DefaultOf(QStringLiteral("TestList\\CLSID")),
              QStringLiteral("{11111111-0000-0000-0000-000000000004}"));
    EXPECT_EQ(DefaultOf(kControlKey + QStringLiteral("\\TypeLib")),
              QStringLiteral("{11111111-0000-0000-0000-000000000001}"));
    EXPECT_EQ(DefaultOf(kControlKey + QStringLiteral("\\Version")), QStringLiteral("1.0"));
    EXPECT_TRUE(Exists(kControlKey + QStringLiteral("\\Control")));
    // The page and the list can be loaded from the same module, but they get none of the entries
    // that belong to a control.
    for (const QString& key : {kPageKey, kListKey}) {
        EXPECT_EQ(DefaultOf(key + QStringLiteral("\\InprocServer32")), QStringLiteral("/opt/test.so"));
        for (const char* controlOnly : {"\\Control", "\\MiscStatus", "\\ToolboxBitmap32", "\\TypeLib"})
            EXPECT_FALSE(Exists(key + QString::fromLatin1(controlOnly))) << key.toStdString() << controlOnly;
    }
}

TEST_F(Server, RegistrationStopsAtTheFirstFailedStepKeepingWhatWasWritten) {
    // The type library is written before the classes, so its failure leaves no class behind.
    FailUnder(kLibraryKey);
    EXPECT_EQ(platform::RegisterServer(TestServer()), platform::SelfReg_E_TypeLib);
    EXPECT_FALSE(Exists(kControlKey));

    // This run gets past the library and the control, then fails at the page. Nothing is rolled
    // back, and the list after it is not reached.
    FailUnder(kPageKey);
    EXPECT_EQ(platform::RegisterServer(TestServer()), platform::SelfReg_E_Class);
    EXPECT_TRUE(Exists(kLibraryKey));
    EXPECT_TRUE(Exists(kControlKey + QStringLiteral("\\Control")));
    EXPECT_FALSE(Exists(kListKey));
}

TEST_F(Server, UnregistrationRemovesTheTypeLibraryFirstAndStopsAtAFailure) {
    ASSERT_EQ(platform::RegisterServer(TestServer()), platform::S_Ok);
    // With the library failing first, the classes stay registered.
    FailUnder(kLibraryKey);
    EXPECT_EQ(platform::UnregisterServer(TestServer()), platform::SelfReg_E_TypeLib);
    EXPECT_TRUE(Exists(kControlKey));

    // The library and the control, with its program id, are gone before the page fails; the list
    // is left in place.
    FailUnder(kPageKey);
    EXPECT_EQ(platform::UnregisterServer(TestServer()), platform::SelfReg_E_Class);
    EXPECT_FALSE(Exists(kLibraryKey));
    EXPECT_FALSE(Exists(kControlKey));
    EXPECT_FALSE(Exists(QStringLiteral("Test.Control.1")));
    EXPECT_TRUE(Exists(kListKey));

    // The library and the control are already removed by now, so S_Ok also shows that
    // unregistering a half-removed server is no error.
    platform::SetRegistrationFault({});
    EXPECT_EQ(platform::UnregisterServer(TestServer()), platform::S_Ok);
    EXPECT_FALSE(Exists(kPageKey));
    EXPECT_FALSE(Exists(QStringLiteral("TestList")));
}

// Receives arrays and a flag that its type library declares as a long.
class ArrayTaker : public QObject, public platform::AutomationControl {
    Q_OBJECT
public:
    // Defined further down, because it needs kTakeType, whose tables follow the class.
    ArrayTaker();
    platform::Dispatch& Automation() override { return dispatch_; }
    platform::HResult DoVerb(int32_t verb) override {
        lastVerb = verb;
        return platform::S_Ok;
    }

    // Q_INVOKABLE puts the method into the meta-object that ResolveMember searches. The arguments
    // are copied into fields so the test can compare them after the call, and the size becomes the
    // return value.
    Q_INVOKABLE int Take(const QList<double>& Dates, const QList<double>& Values, bool Flag) {
        dates = Dates;
        values = Values;
        flag = Flag;
        return static_cast<int>(Dates.size());
    }

    QList<double> dates, values;
    bool flag = false;
    int32_t lastVerb = 0;

private:
    platform::Dispatch dispatch_;
};

// Flag is declared as I4 but also carries Bool, the type that Take receives.
constexpr platform::ParamInfo kTakeParams[] = {
    {"Dates", platform::VarType::DateArray, true},
    {"Values", platform::VarType::R8Array, true},
    {"Flag", platform::VarType::I4, false, false, platform::VarType::Bool}};
constexpr platform::MemberInfo kTakeMembers[] = {
    {1, "Take", platform::Access::Method, platform::Access::None, kTakeParams, platform::VarType::I4}};
constexpr std::string_view kTakeIds[] = {"{11111111-0000-0000-0000-000000000005}"};
const platform::ControlTypeInfo kTakeType{"_Take", kTakeMembers, kTakeIds, "", {}, {}};

ArrayTaker::ArrayTaker() : dispatch_(*this, kTakeType) {}

TEST(Dispatch, ArraysAndAFlagDeclaredOtherwiseReachTheControlAsItReceivesThem) {
    ArrayTaker taker;
    // Stops here if the table entry has no matching method, since Invoke could not reach it
    // either.
    ASSERT_TRUE(
        platform::ResolveMember(ArrayTaker::staticMetaObject, kTakeMembers[0], platform::Access::Method));
    QVariant count;
    const QList<double> dates{45000.5, 45001.5};
    // Member 1 is Take. The flag goes in as the long -1 and must arrive as true; the two dates
    // make the returned count 2.
    ASSERT_EQ(taker.Automation().Invoke(
                  1, platform::Access::Method,
                  {QVariant::fromValue(dates), QVariant::fromValue(QList<double>{1.5, 2.5}), -1}, &count),
              platform::S_Ok);
    EXPECT_EQ(count.toInt(), 2);
    EXPECT_EQ(taker.dates, dates);
    EXPECT_EQ(taker.values, (QList<double>{1.5, 2.5}));
    EXPECT_TRUE(taker.flag);
}

TEST(Dispatch, AVerbReachesAControlAndNoOtherObject) {
    ArrayTaker taker;
    EXPECT_EQ(platform::DoVerb(&taker, platform::OleIVerb_Properties), platform::S_Ok);
    EXPECT_EQ(taker.lastVerb, platform::OleIVerb_Properties);
    // A bare QObject does not implement AutomationControl, so the verb has nowhere to go and is
    // answered with an error.
    QObject plain;
    EXPECT_EQ(platform::DoVerb(&plain, platform::OleIVerb_Properties), platform::OleObj_E_InvalidVerb);
}

} // namespace

#include "ServerTest.moc"
