/*
 * Checks the side of the controls that a host sees: member and event tables, calls by id,
 * interface identifiers, registration, and the library's lifetime. A host registers the library,
 * creates a control by ProgID or class id, takes its Dispatch, calls Invoke with ids and binds
 * sinks with Advise. Ids are looked up in the table of the control at hand, since the same id
 * means different members on different controls. Booleans travel as -1 and 0. Tests that register
 * also unregister at their end.
 */
#include "LoggerListTestSupport.h"

#include "controls/loggerlist/KertixServer.h"
#include "controls/loggerlist/KertixTypeLib.h"
#include "controls/loggerlist/KeyButton.h"
#include "controls/loggerlist/LoggerWorks.h"
#include "platform/RegistryStore.h"
#include "platform/widgets/ControlServer.h"

#include <QFileInfo>
#include <QTest>

namespace {

using loggerlist_test::Element;
using loggerlist_test::LoggerListTest;
using platform::Access;
using platform::RegistryRoot;
using Surface = LoggerListTest;

const QString kClassId = QStringLiteral("{D36B4346-AF07-11D4-97EB-BFA942AA8599}");
const QString kClasses = QStringLiteral("Software\\Classes\\");

// The tables hold names as string views, which need not end in a zero, so the length is passed
// along.
QString Name(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// Without a name it reads the key's own default value. A missing value gives nullopt, which stays
// distinct from one that is present but empty.
std::optional<QString> DefaultOf(const QString& key, const QString& name = {}) {
    const auto value = platform::RegReadValue(RegistryRoot::CurrentUser, kClasses + key, name);
    return value ? std::optional(value->text) : std::nullopt;
}

// Pairs a control's type table with its Qt meta-object. The two counts are written out by hand, so
// a lost or added table entry is noticed.
struct ControlCase {
    const platform::ControlTypeInfo& type;
    const QMetaObject& meta;
    size_t members;
    size_t events;
};

const ControlCase kControls[] = {{kertix::LoggerListType, LoggerList::staticMetaObject, 35, 19},
                                 {kertix::LoggerWorksType, LoggerWorks::staticMetaObject, 25, 8},
                                 {kertix::KeyButtonType, KeyButton::staticMetaObject, 1, 9}};

TEST_F(Surface, EveryMemberResolvesWithTheTablesAccessAndTypes) {
    for (const ControlCase& c : kControls) {
        SCOPED_TRACE(Name(c.type.dispatchName).toStdString());
        // Checked first because the loop below sees just the entries that are there; a dropped
        // member would otherwise pass unseen.
        ASSERT_EQ(c.type.members.size(), c.members);
        for (const platform::MemberInfo& member : c.type.members) {
            // A member can have up to two kinds of access, such as reading and writing, and both
            // must resolve to something on the class. None marks an unused second slot.
            for (Access access : {member.first, member.second}) {
                if (access != Access::None) {
                    EXPECT_TRUE(platform::ResolveMember(c.meta, member, access))
                        << Name(member.name).toStdString() << " access " << static_cast<int>(access);
                }
            }
        }
    }
}

TEST_F(Surface, SignalsStandInEventPositionOrder) {
    for (const ControlCase& c : kControls) {
        SCOPED_TRACE(Name(c.type.eventsName).toStdString());
        ASSERT_EQ(c.type.events.size(), c.events);
        // methodOffset skips the inherited methods, and Qt's meta-object lists signals before the
        // class's other methods. The difference is therefore the signal's place in its declaration
        // order, so moving a signal in the header breaks this test and any host bound by position.
        const int offset = c.meta.methodOffset();
        for (const platform::EventInfo& event : c.type.events) {
            const auto signal = platform::ResolveEvent(c.meta, event);
            ASSERT_TRUE(signal) << Name(event.name).toStdString();
            EXPECT_EQ(signal->methodIndex() - offset, event.position) << Name(event.name).toStdString();
        }
    }
    const auto& events = kertix::LoggerListType.events;
    // Position and id are separate numbers: the event at position 3 has id 19, while the one at 18
    // has id 18. Neither can be worked out from the other.
    EXPECT_EQ(Name(events[3].name), QStringLiteral("LoggerValueKeyPress"));
    EXPECT_EQ(events[3].id, 19);
    EXPECT_EQ(Name(events[18].name), QStringLiteral("LoggerTresholdCheckClick"));
    EXPECT_EQ(events[18].id, 18);
    EXPECT_EQ(kertix::LoggerWorksType.events[6].id, 8);
    EXPECT_EQ(kertix::LoggerWorksType.events[7].id, 7);
}

TEST_F(Surface, OneIdNamesAnotherMemberOnEachControl) {
    LoggerWorks works;
    KeyButton pad;
    // The same id is sent to three controls: it sets AutoUpdate on one, Keys on the next and
    // TresholdCheck on the list. The list's member also needs an index, which comes before the
    // value.
    ASSERT_EQ(works.Automation().Invoke(0x68030000, Access::Let, {-1}), platform::S_Ok);
    EXPECT_TRUE(works.AutoUpdate());
    ASSERT_EQ(pad.Automation().Invoke(0x68030000, Access::Let, {-1}), platform::S_Ok);
    EXPECT_TRUE(pad.Keys());
    pad.setKeys(false);
    list->setTreshold(true);
    ASSERT_EQ(list->Automation().Invoke(0x68030000, Access::Let, {2, -1}), platform::S_Ok);
    EXPECT_TRUE(list->TresholdCheck(2));
}

TEST_F(Surface, MembersAreInvokedByIdThroughTheControlsOwnTable) {
    platform::Dispatch& dispatch = list->Automation();
    QVariant index;
    // Left-out arguments count as false, so this makes a plain row: it has the main box and its
    // minimum and maximum, but no channel box and no extra line.
    ASSERT_EQ(dispatch.Invoke(0x60030075, Access::Method, {}, &index), platform::S_Ok);
    EXPECT_EQ(index.toInt(), 1);
    EXPECT_TRUE(list->Find(LoggerList::chkLogger, 1));
    EXPECT_TRUE(list->Find(LoggerList::lblMinMax, 1));
    EXPECT_FALSE(list->Find(LoggerList::chkX, 1));
    EXPECT_FALSE(list->Find(LoggerList::lblExtraLine, 1));

    // BOOL arguments arrive as -1 and 0.
    ASSERT_EQ(dispatch.Invoke(0x60030075, Access::Method, {-1, -1, 0}, &index), platform::S_Ok);
    EXPECT_EQ(index.toInt(), 2);
    EXPECT_TRUE(list->Find(LoggerList::chkX, 2));
    EXPECT_TRUE(list->Find(LoggerList::chkY, 2));

    // 0x68030000 is TresholdCheck on this control.
    list->setTreshold(true);
    ASSERT_EQ(dispatch.Invoke(0x68030000, Access::Let, {3, -1}), platform::S_Ok);
    QVariant checked;
    ASSERT_EQ(dispatch.Invoke(0x68030000, Access::Get, {3}, &checked), platform::S_Ok);
    // A boolean result goes back to the caller as -1 and not as 1, in the same form in which
    // arguments arrive.
    EXPECT_EQ(checked.toInt(), -1);
    // This id can be read on the list but not set, and a Let on it is answered as if the member
    // did not exist. The unknown id after it gets the same result.
    EXPECT_EQ(dispatch.Invoke(0x68030009, Access::Let, {1}), platform::Disp_E_MemberNotFound);
    EXPECT_EQ(dispatch.Invoke(0x7FFF, Access::Get, {}), platform::Disp_E_MemberNotFound);
}

TEST_F(Surface, EarlierIdentifiersAnswerTheCurrentInterfaces) {
    platform::Dispatch& dispatch = list->Automation();
    // Three identifiers lead to the same Dispatch object. The last one is in small letters, so the
    // comparison must ignore case.
    for (const char* id : {"{4209A5B1-AF14-11D4-97EB-BFA942AA8599}", "{4F9D9BA7-28CD-11D5-9876-85A897AA2899}",
                           "{601269dc-4544-11d5-9895-83b2f16ad399}"})
        EXPECT_EQ(dispatch.QueryInterface(QString::fromLatin1(id)), &dispatch) << id;
    // An identifier the control does not answer to gives null instead of some default interface.
    EXPECT_EQ(dispatch.QueryInterface(QStringLiteral("{F68F0649-2739-11D5-9873-B56412512B99}")), nullptr);

    struct Received {
        int32_t id;
        int position;
        QVariantList args;
    };
    std::vector<Received> received;
    const uint32_t cookie = dispatch.Advise(QStringLiteral("{4209A5B3-AF14-11D4-97EB-BFA942AA8599}"),
                                            [&](int32_t id, int position, QVariantList& args) {
                                                received.push_back({id, position, args});
                                            });
    ASSERT_NE(cookie, 0u);
    // This identifier names the member interface and not the events, and comes with an empty sink;
    // the cookie 0 reports that nothing was bound.
    EXPECT_EQ(dispatch.Advise(QStringLiteral("{601269DC-4544-11D5-9895-83B2F16AD399}"), {}), 0u);
    list->CreateValue();
    list->setTreshold(true);
    list->setLoggerCheck(1, true);
    list->setTresholdCheck(2, true);
    // Creating a row and switching the threshold on are silent; the two ticks account for both
    // entries. Each carries its row index as a 16-bit number, so the comparison includes the
    // argument's type.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].id, 4);
    EXPECT_EQ(received[0].position, 4);
    EXPECT_EQ(received[0].args, QVariantList{QVariant::fromValue<int16_t>(1)});
    EXPECT_EQ(received[1].id, 18);
    EXPECT_EQ(received[1].position, 18);
    EXPECT_EQ(received[1].args, QVariantList{QVariant::fromValue<int16_t>(2)});

    // The sink goes silent as soon as its cookie is handed back: the box does change afterwards,
    // yet the count stays at 2.
    dispatch.Unadvise(cookie);
    list->setLoggerCheck(1, false);
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(Surface, AHostCreatesAControlOnlyWhileItsClassIsRegistered) {
    platform::HResult hr = platform::S_Ok;
    // Nothing is registered yet in the fixture's own registry folder, so creation must fail with
    // null and say why in `hr`.
    EXPECT_EQ(platform::CreateControl(QStringLiteral("Kertix.LoggerList"), nullptr, &hr), nullptr);
    EXPECT_EQ(hr, platform::Regdb_E_ClassNotReg);

    ASSERT_EQ(DllRegisterServer(), platform::S_Ok);
    // The ProgID and the class id must lead to the same kind of control. The unique_ptr deletes it
    // after each round, since it was created without a parent.
    for (const QString& name : {QStringLiteral("Kertix.LoggerList"), kClassId}) {
        std::unique_ptr<QWidget> created(platform::CreateControl(name, nullptr, &hr));
        EXPECT_EQ(hr, platform::S_Ok);
        EXPECT_TRUE(qobject_cast<LoggerList*>(created.get())) << name.toStdString();
        ASSERT_TRUE(platform::DispatchOf(created.get()));
        QVariant counter;
        // A new control already answers through its Dispatch, and its row counter starts at 0.
        EXPECT_EQ(platform::DispatchOf(created.get())->Invoke(0x68030009, Access::Get, {}, &counter), platform::S_Ok);
        EXPECT_EQ(counter.toInt(), 0);
    }
    void* factory = nullptr;
    // Two different refusals: the first asks for a class the library does not serve, the second
    // for a served class but with an interface its factory request does not accept, here the one
    // for IUnknown.
    EXPECT_EQ(DllGetClassObject("{D36B4349-AF07-11D4-97EB-BFA942AA8599}", platform::ClassFactoryInterfaceId.data(),
                                &factory),
              platform::Class_E_ClassNotAvailable);
    EXPECT_EQ(DllGetClassObject(kClassId.toLatin1().constData(), "{00000000-0000-0000-C000-000000000046}", &factory),
              platform::E_NoInterface);

    ASSERT_EQ(DllUnregisterServer(), platform::S_Ok);
    EXPECT_EQ(platform::CreateControl(kClassId, nullptr, &hr), nullptr);
    EXPECT_EQ(hr, platform::Regdb_E_ClassNotReg);
    // Unregistering twice is no error, so an uninstall may be repeated.
    EXPECT_EQ(DllUnregisterServer(), platform::S_Ok);
}

TEST_F(Surface, RegistrationWritesTheStandardKeysAndRemovesThem) {
    ASSERT_EQ(DllRegisterServer(), platform::S_Ok);
    const QString classKey = QStringLiteral("CLSID\\") + kClassId;
    EXPECT_EQ(DefaultOf(classKey), QStringLiteral("LoggerList"));
    const std::optional<QString> path = DefaultOf(classKey + QStringLiteral("\\InprocServer32"));
    // Later checks read through `path`, so the test has to stop here when the value is missing.
    ASSERT_TRUE(path);
    EXPECT_TRUE(QFileInfo(*path).isFile());
    EXPECT_TRUE(path->contains(QStringLiteral("Kertix")));
    EXPECT_EQ(DefaultOf(classKey + QStringLiteral("\\InprocServer32"), QStringLiteral("ThreadingModel")),
              QStringLiteral("Apartment"));
    EXPECT_EQ(DefaultOf(classKey + QStringLiteral("\\ProgID")), QStringLiteral("Kertix.LoggerList"));
    EXPECT_TRUE(platform::RegKeyExists(RegistryRoot::CurrentUser, kClasses + classKey + QStringLiteral("\\Control")));
    EXPECT_EQ(DefaultOf(classKey + QStringLiteral("\\MiscStatus")), QStringLiteral("131473"));
    // The icon entry is built from the library's path and a resource number, so it must name the
    // same file as InprocServer32.
    EXPECT_EQ(DefaultOf(classKey + QStringLiteral("\\ToolboxBitmap32")), *path + QStringLiteral(", 30002"));
    EXPECT_EQ(DefaultOf(classKey + QStringLiteral("\\TypeLib")), QStringLiteral("{D36B4344-AF07-11D4-97EB-BFA942AA8599}"));
    EXPECT_EQ(DefaultOf(QStringLiteral("Kertix.LoggerList\\CLSID")), kClassId);
    // Another class is looked at as well, because the status number differs between the controls
    // and must come from each one's own data.
    EXPECT_EQ(DefaultOf(QStringLiteral("CLSID\\{D36B434E-AF07-11D4-97EB-BFA942AA8599}\\MiscStatus")),
              QStringLiteral("143761"));
    EXPECT_EQ(DefaultOf(QStringLiteral("Kertix.LoggerWorks\\CLSID")),
              QStringLiteral("{D36B434B-AF07-11D4-97EB-BFA942AA8599}"));
    const QString library = QStringLiteral("TypeLib\\{D36B4344-AF07-11D4-97EB-BFA942AA8599}");
    EXPECT_EQ(DefaultOf(library + QStringLiteral("\\5.3")), QStringLiteral("Kertix"));
    // The type library entry has to point to the same file as the class entry, or hosts would load
    // the control and its description from different places.
    EXPECT_EQ(DefaultOf(library + QStringLiteral("\\5.3\\0\\win32")), *path);

    ASSERT_EQ(DllUnregisterServer(), platform::S_Ok);
    for (const QString& key : {classKey, QStringLiteral("Kertix.LoggerList"), library})
        EXPECT_FALSE(platform::RegKeyExists(RegistryRoot::CurrentUser, kClasses + key)) << key.toStdString();
    // The parent key is shared with other programs, so removal must stop at the library's own
    // branches.
    EXPECT_TRUE(platform::RegKeyExists(RegistryRoot::CurrentUser, QStringLiteral("Software\\Classes")));
}

TEST_F(Surface, TheLibraryStaysLoadedWhileAControlLives) {
    EXPECT_EQ(DllCanUnloadNow(), platform::S_False);
    // The second control is created before the first goes away, so the number of living controls
    // goes 1, 2, 1, 0 and the library may be unloaded just at the last step.
    auto second = std::make_unique<LoggerList>();
    list.reset();
    EXPECT_EQ(DllCanUnloadNow(), platform::S_False);
    second.reset();
    EXPECT_EQ(DllCanUnloadNow(), platform::S_Ok);
}

} // namespace

namespace {

// A host window as the main window builds its controls: by ProgID, filled by
// member id, its sinks bound by event position.
TEST_F(Surface, AHostWindowCreatesFillsAndHearsItsControls) {
    ASSERT_EQ(DllRegisterServer(), platform::S_Ok);
    // The controls are created as children of this widget, which therefore deletes them when it
    // goes out of scope.
    QWidget host;
    QWidget* lglLogger = platform::CreateControl(QStringLiteral("Kertix.LoggerList"), &host);
    QWidget* lgwLogger = platform::CreateControl(QStringLiteral("Kertix.LoggerWorks"), &host);
    QWidget* kbGrafik = platform::CreateControl(QStringLiteral("Kertix.KeyButton"), &host);
    // Guards the calls below, which use all three pointers without asking again.
    ASSERT_TRUE(lglLogger && lgwLogger && kbGrafik);
    lglLogger->setGeometry(0, 0, 200, 300);
    lgwLogger->setGeometry(200, 0, 574, 300);
    kbGrafik->setGeometry(0, 300, 100, 100);
    host.show();

    std::vector<std::pair<int, QVariantList>> heard;
    // One sink serves all three controls, so `heard` holds their events in a single order of time.
    // The arguments are copied, since the reference is good just for the length of the call.
    const auto sink = [&](int32_t, int position, QVariantList& args) { heard.emplace_back(position, args); };
    platform::Dispatch& legend = *platform::DispatchOf(lglLogger);
    platform::Dispatch& found = *platform::DispatchOf(lgwLogger);
    platform::Dispatch& pad = *platform::DispatchOf(kbGrafik);
    ASSERT_NE(legend.Advise(QStringLiteral("{601269DD-4544-11D5-9895-83B2F16AD399}"), sink), 0u);
    ASSERT_NE(found.Advise(QStringLiteral("{F68F064A-2739-11D5-9873-B56412512B99}"), sink), 0u);
    ASSERT_NE(pad.Advise(QStringLiteral("{4209A5B7-AF14-11D4-97EB-BFA942AA8599}"), sink), 0u);

    QVariant row;
    // The returned index stays in its QVariant and is handed straight back in the next calls, as a
    // host would do without knowing its type.
    ASSERT_EQ(legend.Invoke(0x60030075, Access::Method, {0, 0, 0}, &row), platform::S_Ok);
    ASSERT_EQ(legend.Invoke(0x68030019, Access::Let, {row, QStringLiteral("Kühlraum")}), platform::S_Ok);
    // Ticking through Invoke raises the same event as a user's click, which is the first entry in
    // `heard`.
    ASSERT_EQ(legend.Invoke(0x6803000F, Access::Let, {row, -1}), platform::S_Ok);
    QVariant logger;
    ASSERT_EQ(found.Invoke(0x60030049, Access::Method, {}, &logger), platform::S_Ok);
    ASSERT_EQ(found.Invoke(0x68030011, Access::Let, {logger, QStringLiteral("0A12F3")}), platform::S_Ok);
    QVariant id;
    ASSERT_EQ(found.Invoke(0x68030011, Access::Get, {logger}, &id), platform::S_Ok);
    // The id begins with a zero and holds letters; it must come back as the same text and not pass
    // through a number.
    EXPECT_EQ(id.toString(), QStringLiteral("0A12F3"));
    // The start button of the first row is found by its object name, since the host has no other
    // way to its inner widgets.
    QTest::mouseClick(lgwLogger->findChild<QWidget*>(QStringLiteral("cmdStart_1")), Qt::LeftButton, {}, QPoint(3, 3));
    // The pad measures 100 by 100 pixels, so this point is its centre; which event it raises
    // depends on where it is hit.
    QTest::mouseClick(kbGrafik, Qt::LeftButton, {}, QPoint(50, 50));

    std::vector<int> positions;
    for (const auto& [position, args] : heard)
        positions.push_back(position);
    // LoggerCheckClick; mouse down, up and LoggerStartClick; ClickCenter.
    EXPECT_EQ(positions, (std::vector<int>{4, 0, 2, 4, 4}));
    EXPECT_EQ(heard.front().second, QVariantList{QVariant::fromValue<int16_t>(1)});
    ASSERT_EQ(DllUnregisterServer(), platform::S_Ok);
}

} // namespace
