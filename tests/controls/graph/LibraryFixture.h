/*
 * Describes three graph libraries by path and identifiers and gives tests the means to load,
 * register and use them as a host would. A GraphLibrary looks up an entry by name in the library
 * file and calls it. LibraryTest adds a configuration directory for each test, creates controls by
 * name and clears an injected registration fault afterwards. ExpectEveryMemberResolves compares a
 * member table with a control's Qt meta object.
 */
#pragma once

#include "GraphTestSupport.h"

#include "platform/widgets/ControlServer.h"
#include "platform/widgets/Dispatch.h"

#include "TestSupport.h"

#include <QLibrary>

#include <memory>

namespace graph_test {

using platform::HResult;

// A graph library as a host loads it: by path, through its four entries.
struct GraphLibrary {
    // The descriptions below fill these fields by position. All are strings, so two identifiers in
    // the wrong order would still compile.
    QString path;
    QString progId;
    QString classId;
    QString libraryId;
    QString dispatchId;
    QString eventsId;
    QString userTypeName;

    // Entry is the function pointer type and has to match the exported function, since the cast
    // checks nothing. The pointer stays usable after the local QLibrary is gone, because its
    // destructor does not unload the library. A name that is not found is recorded as a test
    // failure and gives null.
    template <typename Entry> Entry Resolve(const char* name) const {
        QLibrary library(path);
        auto entry = reinterpret_cast<Entry>(library.resolve(name));
        EXPECT_TRUE(entry) << name << " of " << path.toStdString();
        return entry;
    }
    HResult Register() const { return Resolve<HResult (*)()>("DllRegisterServer")(); }
    HResult Unregister() const { return Resolve<HResult (*)()>("DllUnregisterServer")(); }
    // By COM convention S_OK means the library may be unloaded and S_FALSE that it is still in
    // use. Both are success codes, so compare the value itself.
    HResult CanUnloadNow() const { return Resolve<HResult (*)()>("DllCanUnloadNow")(); }
};

inline const GraphLibrary kPeLor{QStringLiteral(MORVALE_GRAPH_PELOR),
                                 QStringLiteral("peLOR_VELKVIZIROZ.VELKVizirOzCtrl.1"),
                                 QStringLiteral("{2CE0E5CE-5A19-471C-AE71-B78F279F1988}"),
                                 QStringLiteral("{7499EBAF-B678-4AFE-9DA9-DE465E3072BC}"),
                                 QStringLiteral("{7014E1D2-DB43-490D-AC97-407308419B0A}"),
                                 QStringLiteral("{DB0AC0E2-EB70-415A-B15A-695959D8B704}"),
                                 QStringLiteral("peLOR VELKVizirOz Control")};
inline const GraphLibrary kVelk{QStringLiteral(MORVALE_GRAPH_VELK),
                                QStringLiteral("VELKVIZIROZ.VELKVizirOzCtrl.1"),
                                QStringLiteral("{FCBDE246-E779-4F4A-9122-F70B2E07C137}"),
                                QStringLiteral("{B5313191-D005-4A52-9F65-2A1D0D26FB4E}"),
                                QStringLiteral("{04E9C131-C34B-494C-BB27-D3FCE49AA2FD}"),
                                QStringLiteral("{759C081B-FC81-4B5F-B469-4E156CFBAE3C}"),
                                QStringLiteral("VELKVizirOz Control")};

// The four identifiers differ only in the last digit of their first group: 1 for the library, 2
// for the dispatch interface, 3 for the events and 4 for the class.
inline const GraphLibrary kClassic{QStringLiteral(MORVALE_GRAPH_CLASSIC),
                                   QStringLiteral("VELKGRAPH.VELKGraphCtrl.1"),
                                   QStringLiteral("{75790414-C90B-11D3-9730-00A024295E23}"),
                                   QStringLiteral("{75790411-C90B-11D3-9730-00A024295E23}"),
                                   QStringLiteral("{75790412-C90B-11D3-9730-00A024295E23}"),
                                   QStringLiteral("{75790413-C90B-11D3-9730-00A024295E23}"),
                                   QStringLiteral("VELKGraph Control")};

// A registry of its own, where the libraries register and controls are made by name.
class LibraryTest : public GraphTest {
protected:
    void TearDown() override {
        // Clears the fault first, so that one set by a test, even a failed one, does not reach the
        // next.
        platform::SetRegistrationFault({});
        GraphTest::TearDown();
    }
    std::unique_ptr<QWidget> Create(const QString& name) {
        HResult hr = platform::S_Ok;
        // The control is made without a parent, so the returned pointer is its only owner. A
        // failure is recorded but does not stop the test.
        std::unique_ptr<QWidget> made(platform::CreateControl(name, nullptr, &hr));
        EXPECT_EQ(hr, platform::S_Ok) << name.toStdString();
        return made;
    }
    testing_support::TempConfigDir config;
};

// Every accessor of every member finds its Qt member with the types the control receives.
inline void ExpectEveryMemberResolves(const QMetaObject& meta, std::span<const platform::MemberInfo> members) {
    for (const platform::MemberInfo& member : members) {
        for (platform::Access access : {member.first, member.second}) {
            // A member may have just one accessor; the unused slot holds None and is skipped.
            // Failures do not end the loop, so one run names every member that does not resolve.
            if (access != platform::Access::None) {
                EXPECT_TRUE(platform::ResolveMember(meta, member, access))
                    << std::string(member.name) << " access " << static_cast<int>(access);
            }
        }
    }
}

} // namespace graph_test
