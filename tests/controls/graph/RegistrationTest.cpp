/*
 * Takes two builds of the chart library from registration through creation to use, and checks what
 * each step leaves in the per-user registry, on the widget or in its picture. The Registration
 * tests and the parameterised Extended tests call Register on a GraphLibrary, create the widget
 * from its prog id or class id, and then talk to it only by numbered dispatch calls and event
 * sinks. The Surface and LibraryResources tests need none of that: they read the configuration and
 * tables linked into the test program itself, which is why they expect the peLOR texts. Each
 * loaded library keeps its own module state, separate from the linked one.
 */
#include "LibraryFixture.h"

#include "controls/graph/CVELKVizirOzCtrl.h"
#include "controls/graph/ExtendedTypeLib.h"
#include "controls/graph/GraphConfiguration.h"
#include "controls/graph/GraphModule.h"
#include "controls/graph/GraphStrings.h"
#include "platform/RegistryStore.h"
#include "platform/widgets/ControlServer.h"
#include "platform/widgets/Dispatch.h"

#include "TestSupport.h"

#include <QApplication>
#include <QLibrary>
#include <QTest>

#include <memory>

namespace {

using graph_test::GraphLibrary;
using graph_test::kPeLor;
using graph_test::kVelk;
using platform::Access;
using platform::HResult;
using platform::RegistryRoot;

// The helpers below prepend this, so the keys handed to them start at CLSID, TypeLib or a prog id.
const QString kClasses = QStringLiteral("Software\\Classes\\");
// Both libraries register the property page and the values list under these same two ids, so the
// entries can name only one of them at a time.
const QString kPageClassId = QStringLiteral("{C6570843-CEB6-4435-A28C-6C635AEC1F6C}");
const QString kListClassId = QStringLiteral("{F829BF3C-3B3A-49C3-A599-B5E8622AA423}");

// A missing value comes back as an empty string, so comparing with a non-empty text also fails
// when nothing was registered.
QString DefaultOf(const QString& key) {
    const auto value = platform::RegReadValue(RegistryRoot::CurrentUser, kClasses + key, QString());
    return value ? value->text : QString();
}

// Looks for the key itself, because a key left behind without a value would look the same as a
// removed one through DefaultOf.
bool Exists(const QString& key) {
    return platform::RegKeyExists(RegistryRoot::CurrentUser, kClasses + key);
}

// Gives the path of the library that serves a class, which tells the two builds apart where they
// share a class id.
QString ServerOf(const QString& classId) {
    return DefaultOf(QStringLiteral("CLSID\\") + classId + QStringLiteral("\\InprocServer32"));
}

using Registration = graph_test::LibraryTest;

// The final Register of kVelk turns the shared entries round again, which shows that the latest
// call wins and not a fixed preference for one library.
TEST_F(Registration, EachConfigurationRegistersItsOwnIdentitiesAndTheSharedClassesNameTheLast) {
    ASSERT_EQ(kVelk.Register(), platform::S_Ok);
    ASSERT_EQ(kPeLor.Register(), platform::S_Ok);
    // Runs after both registrations, so it also proves that the second library left the first
    // one's own entries alone.
    for (const GraphLibrary* library : {&kPeLor, &kVelk}) {
        SCOPED_TRACE(library->progId.toStdString());
        const QString classKey = QStringLiteral("CLSID\\") + library->classId;
        EXPECT_EQ(DefaultOf(classKey), library->userTypeName);
        EXPECT_EQ(ServerOf(library->classId), library->path);
        EXPECT_EQ(DefaultOf(library->progId + QStringLiteral("\\CLSID")), library->classId);
        EXPECT_EQ(DefaultOf(classKey + QStringLiteral("\\MiscStatus")), QStringLiteral("131473"));
        EXPECT_EQ(DefaultOf(classKey + QStringLiteral("\\TypeLib")), library->libraryId);
        EXPECT_EQ(DefaultOf(classKey + QStringLiteral("\\Version")), QStringLiteral("1.0"));
        EXPECT_EQ(
            DefaultOf(QStringLiteral("TypeLib\\") + library->libraryId + QStringLiteral("\\1.0\\0\\win32")),
            library->path);
    }
    // kPeLor was registered second, so the shared classes carry its path and its user type name.
    EXPECT_EQ(ServerOf(kPageClassId), kPeLor.path);
    EXPECT_EQ(DefaultOf(QStringLiteral("CLSID\\") + kPageClassId), kPeLor.userTypeName);
    EXPECT_EQ(DefaultOf(QStringLiteral("VELKVIZIROZ.VELKVizirOzPropPage.1\\CLSID")), kPageClassId);
    EXPECT_EQ(ServerOf(kListClassId), kPeLor.path);
    EXPECT_EQ(DefaultOf(QStringLiteral("LoggerValuesList\\CLSID")), kListClassId);

    ASSERT_EQ(kVelk.Register(), platform::S_Ok);
    EXPECT_EQ(ServerOf(kPageClassId), kVelk.path);
    EXPECT_EQ(ServerOf(kListClassId), kVelk.path);
}

// The list covers the shared page and list classes too: kPeLor registered them last here, and its
// Unregister takes them away along with its own.
TEST_F(Registration, UnregisteringRemovesClassesProgIdsAndTheTypeLibrary) {
    ASSERT_EQ(kPeLor.Register(), platform::S_Ok);
    ASSERT_EQ(kPeLor.Unregister(), platform::S_Ok);
    for (const QString& key :
         {QStringLiteral("CLSID\\") + kPeLor.classId, kPeLor.progId, QStringLiteral("CLSID\\") + kPageClassId,
          QStringLiteral("VELKVIZIROZ.VELKVizirOzPropPage.1"), QStringLiteral("CLSID\\") + kListClassId,
          QStringLiteral("LoggerValuesList"), QStringLiteral("TypeLib\\") + kPeLor.libraryId})
        EXPECT_FALSE(Exists(key)) << key.toStdString();
    // Unregistering again with nothing left to remove is still a success.
    EXPECT_EQ(kPeLor.Unregister(), platform::S_Ok);
}

// Shows the order of registration by failing it at two places: type library first, then the
// control's class, the property page and the values list. There is no rollback, so whatever was
// written before the failing step remains.
TEST_F(Registration, AFailedStepIsReportedAndTheEntriesBeforeItStay) {
    // The predicate is asked about keys and fails the step whose key it accepts. A type library
    // failure gives its own code, 0x80040200, and the control's class is not reached.
    platform::SetRegistrationFault(
        [](const QString& key) { return key.contains(QStringLiteral("\\TypeLib\\")); });
    EXPECT_EQ(kVelk.Register(), static_cast<HResult>(0x80040200));
    EXPECT_FALSE(Exists(QStringLiteral("CLSID\\") + kVelk.classId));

    // This predicate replaces the first one, so the type library and the control's class now get
    // through. The page class fails with 0x80040201, and the values list that follows it is never
    // written.
    platform::SetRegistrationFault([](const QString& key) { return key.contains(kPageClassId); });
    EXPECT_EQ(kVelk.Register(), static_cast<HResult>(0x80040201));
    EXPECT_TRUE(Exists(QStringLiteral("TypeLib\\") + kVelk.libraryId));
    EXPECT_EQ(ServerOf(kVelk.classId), kVelk.path);
    EXPECT_FALSE(Exists(QStringLiteral("LoggerValuesList")));
}

// Asks before, during and after the life of an object, since a library that merely counted its
// objects would answer differently once the list is gone. kPeLor is asked without having been
// registered, so the answer does not depend on that either.
TEST_F(Registration, TheModuleNeverAllowsItsUnloading) {
    ASSERT_EQ(kVelk.Register(), platform::S_Ok);
    EXPECT_EQ(kVelk.CanUnloadNow(), platform::S_False);
    {
        std::unique_ptr<QWidget> list = Create(QStringLiteral("LoggerValuesList"));
        ASSERT_TRUE(platform::DispatchOf(list.get()));
        EXPECT_TRUE(
            platform::DispatchOf(list.get())->QueryInterface(u"{F1269DA1-A762-4E8F-8AB9-CE5CE3D12D8C}"));
        EXPECT_EQ(kVelk.CanUnloadNow(), platform::S_False);
    }
    EXPECT_EQ(kVelk.CanUnloadNow(), platform::S_False);
    EXPECT_EQ(kPeLor.CanUnloadNow(), platform::S_False);
}

// Runs each of its tests once per library, on top of the registration fixture.
class Extended : public Registration, public ::testing::WithParamInterface<const GraphLibrary*> {};

TEST_P(Extended, AnswersItsOwnInterfacesAndDrawsWhatItsMembersAdd) {
    const GraphLibrary& library = *GetParam();
    ASSERT_EQ(library.Register(), platform::S_Ok);
    std::unique_ptr<QWidget> control = Create(library.progId);
    ASSERT_TRUE(control);
    platform::Dispatch* dispatch = platform::DispatchOf(control.get());
    ASSERT_TRUE(dispatch);
    // A control answers for its own dispatch id with the very pointer it was asked through, and
    // refuses the other build's id although both draw the same kind of chart.
    EXPECT_EQ(dispatch->QueryInterface(library.dispatchId), dispatch);
    const GraphLibrary& other = &library == &kPeLor ? kVelk : kPeLor;
    EXPECT_FALSE(dispatch->QueryInterface(other.dispatchId));
    // Zero is the refusal; an accepted sink gets a non-zero number, as the event test below
    // requires.
    EXPECT_EQ(dispatch->Advise(other.eventsId, [](int32_t, int, QVariantList&) {}), 0u);

    control->resize(600, 300);
    control->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(control.get()));
    QVariant id;
    // The new set's id comes back in the result argument and is needed by both later calls. An OLE
    // colour keeps red in its low byte, so 255 is the pure red counted in the picture.
    ASSERT_EQ(dispatch->Invoke(12, Access::Method, {QStringLiteral("Set"), 255, -1, 1}, &id), platform::S_Ok);
    // Whole days with the time as a fraction, so the three points lie twelve hours apart.
    const QList<double> dates{45000.0, 45000.5, 45001.0};
    ASSERT_EQ(dispatch->Invoke(29, Access::Method,
                               {id, QVariant::fromValue(dates),
                                QVariant::fromValue(QList<double>{1.0, 5.0, 2.0}), 3, 100, 1}),
              platform::S_Ok);
    const QImage picture = control->grab().toImage();
    // A lower bound is enough to prove that the curve was drawn, and it does not tie the test to
    // the exact layout of the plot.
    int red = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            red += picture.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_GT(red, 20);

    // The call writes its answers back into the argument list, so the list has to be a named
    // variable. The -7 entries are neither expected answer, so a slot left untouched fails the
    // test. The answers 0 and 2 are the first and last index of the three points.
    QVariantList indexes{id, -7, -7};
    ASSERT_EQ(dispatch->Invoke(18, Access::Method, indexes), platform::S_Ok);
    EXPECT_EQ(indexes[1].toInt(), 0);
    EXPECT_EQ(indexes[2].toInt(), 2);
}

// Creates the control from its class id, where the other Extended tests use the prog id.
TEST_P(Extended, ASinkOnTheEventInterfaceHearsTheMouseAndTheDoubleClick) {
    const GraphLibrary& library = *GetParam();
    ASSERT_EQ(library.Register(), platform::S_Ok);
    std::unique_ptr<QWidget> control = Create(library.classId);
    ASSERT_TRUE(control);
    control->resize(400, 200);
    control->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(control.get()));
    std::vector<int32_t> heard;
    ASSERT_NE(platform::DispatchOf(control.get())
                  ->Advise(library.eventsId, [&](int32_t id, int, QVariantList&) { heard.push_back(id); }),
              0u);
    QTest::mouseMove(control.get(), QPoint(100, 80));
    // Has to stop the test when it fails, because the next two lines index the list. One move
    // gives event 1 and then event 2, in that order.
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[0], 1);
    EXPECT_EQ(heard[1], 2);
    // Drops what the move reported, so the search below sees only what the double click caused.
    heard.clear();
    QTest::mouseDClick(control.get(), Qt::LeftButton, {}, QPoint(100, 80));
    // Searched for rather than indexed, so other mouse events around the double click do not
    // matter.
    EXPECT_NE(std::find(heard.begin(), heard.end(), -601), heard.end());
}

TEST_P(Extended, ThePropertiesVerbOpensTheEmptyPropertyPage) {
    const GraphLibrary& library = *GetParam();
    ASSERT_EQ(library.Register(), platform::S_Ok);
    std::unique_ptr<QWidget> control = Create(library.progId);
    ASSERT_EQ(platform::DoVerb(control.get(), platform::OleIVerb_Properties), platform::S_Ok);
    // The page is a window of its own and DoVerb does not return it, so it is looked up among the
    // top-level widgets by object name. Hidden windows are passed over.
    QWidget* page = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QStringLiteral("CVELKVizirOzPropPage") && window->isVisible())
            page = window;
    ASSERT_TRUE(page);
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Allgemein"));
    // A page left open would also match the search when this test runs for the other library.
    page->close();
}

// The suffix makes a failure name the library instead of the parameter's index.
INSTANTIATE_TEST_SUITE_P(BothConfigurations, Extended, ::testing::Values(&kPeLor, &kVelk),
                         [](const auto& info) {
                             return std::string(info.param == &kPeLor ? "peLOR" : "VELK");
                         });

TEST(Surface, TheTypeLibraryNamesItsInterfacesWithFlagsAndDocumentation) {
    const graph::Configuration& configuration = graph::ThisConfiguration();
    EXPECT_EQ(configuration.library.major, 1);
    EXPECT_EQ(configuration.library.minor, 0);
    EXPECT_EQ(configuration.library.locale, 1033u);
    EXPECT_EQ(configuration.library.helpString, "peLOR VELKVizirOz ActiveX-Steuerelement-Modul");
    // Guards the indexing below: entry 0 is the dispatch interface, 1 the event interface and 2
    // the creatable control.
    ASSERT_EQ(configuration.typeEntries.size(), 3u);
    EXPECT_EQ(configuration.typeEntries[0].flags, platform::TypeFlag::Hidden);
    EXPECT_EQ(configuration.typeEntries[0].documentation,
              "Dispatch-Schnittstelle für peLOR_VELKVizirOz Control");
    EXPECT_EQ(configuration.typeEntries[1].documentation,
              "Ereignisschnittstelle für peLOR_VELKVizirOz Control");
    EXPECT_EQ(configuration.typeEntries[2].flags,
              platform::TypeFlag::Creatable | platform::TypeFlag::Control);
    EXPECT_EQ(graph::GraphString(1), QStringLiteral("peLOR VELKVizirOz Control"));
    EXPECT_EQ(graph::GraphString(10200), QStringLiteral("General"));
}

TEST(Surface, EveryMemberAndEventResolvesOnTheControl) {
    const QMetaObject& meta = CVELKVizirOzCtrl::staticMetaObject;
    EXPECT_EQ(graph::ExtendedMembers.size(), 40u);
    graph_test::ExpectEveryMemberResolves(meta, graph::ExtendedMembers);
    for (const platform::EventInfo& event : graph::ExtendedEvents) {
        const auto signal = platform::ResolveEvent(meta, event);
        ASSERT_TRUE(signal) << std::string(event.name);
        // methodIndex counts inherited methods as well, so the offset is taken off first: with an
        // offset of 70, index 72 is position 2. Reordering the signals in the class therefore
        // breaks the event table.
        EXPECT_EQ(signal->methodIndex() - meta.methodOffset(), event.position) << std::string(event.name);
    }
}

// Both controls live in one process, so shared state would show at once: with a common list, the
// second addition would get id 2 instead of 1.
TEST_F(Registration, EachLibraryKeepsItsOwnSets) {
    ASSERT_EQ(kPeLor.Register(), platform::S_Ok);
    ASSERT_EQ(kVelk.Register(), platform::S_Ok);
    std::unique_ptr<QWidget> hosted = Create(kPeLor.progId);
    std::unique_ptr<QWidget> other = Create(kVelk.progId);
    QVariant id;
    ASSERT_EQ(platform::DispatchOf(other.get())
                  ->Invoke(12, Access::Method, {QStringLiteral("Other"), 0, 0, 0}, &id),
              platform::S_Ok);
    EXPECT_EQ(id.toInt(), 1);
    // A set's id is the next after the sets its library holds.
    ASSERT_EQ(platform::DispatchOf(hosted.get())
                  ->Invoke(12, Access::Method, {QStringLiteral("Hosted"), 0, 0, 0}, &id),
              platform::S_Ok);
    EXPECT_EQ(id.toInt(), 1) << "the other library's set is not this one's";
    EXPECT_TRUE(graph::Module().SetList.empty()) << "nor the engine's linked here";
    // Destroying the other control must not touch this library's sets, so the next id here is 2.
    other.reset();
    ASSERT_EQ(platform::DispatchOf(hosted.get())
                  ->Invoke(12, Access::Method, {QStringLiteral("Second"), 0, 0, 0}, &id),
              platform::S_Ok);
    EXPECT_EQ(id.toInt(), 2) << "the first set outlives the other library's control";
}

// The file's version block, and toolbox pictures of 16 x 15 pixels in the 16 standard colours.
TEST(LibraryResources, TheVersionBlockDescribesTheLibraryAndTheToolboxPicturesHaveTheirSize) {
    const graph::VersionBlock& version = graph::ThisConfiguration().version;
    EXPECT_EQ(version.fileVersion, (std::array<uint16_t, 4>{1, 0, 0, 0}));
    EXPECT_EQ(version.fileDescription, "peLOR VELK VizirOz ActiveX-Steuerelement-Modul");
    EXPECT_EQ(version.productName, "peLOR VELK VizirOz ActiveX Control Module");
    EXPECT_TRUE(version.selfRegistering);
    // Compares addresses: the configuration refers to the table itself, not to an equal picture.
    EXPECT_EQ(&graph::ThisConfiguration().toolbox, &graph::ExtendedToolbox);
    for (const graph::ToolboxPicture* picture : {&graph::ExtendedToolbox, &graph::ClassicToolbox})
        for (std::string_view row : *picture) {
            // One upper-case hexadecimal digit per pixel is enough for 16 colours, so the row's
            // length is the picture's width.
            EXPECT_EQ(row.size(), static_cast<size_t>(graph::ToolboxWidth));
            EXPECT_EQ(row.find_first_not_of("0123456789ABCDEF"), std::string_view::npos) << row;
        }
    EXPECT_NE(graph::ExtendedToolbox, graph::ClassicToolbox);
}

} // namespace
