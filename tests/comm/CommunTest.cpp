/*
 * Checks that clsCommun passes commands, dump verdicts and events between its caller and the
 * transport chosen by modGlobal.ComSettings.Type, and that it keeps the serial port open as long
 * as a front needs it. Recording transports take the place of the real ones and write into one
 * list, so a test can see which was called, with what and in which order. The port itself is real
 * and runs on a pseudo-terminal. The type is read again at each call, so tests change it after a
 * front has been built. The end of the file covers the replaceable maker of fronts and the percent
 * calculation.
 */
#include "comm/CommunFactory.h"
#include "comm/Progress.h"
#include "comm/clsCommun.h"
#include "core/GlobalState.h"
#include "core/SerialControl.h"

#include "PseudoTerminal.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

// Opening, closing and dump verdicts are recorded here too, with the event added to the
// transport's name and the other fields zero or empty.
struct Call {
    std::string Transport;
    QString ID;
    int32_t Cmd;
    int16_t ExpectedLen;
    std::string Param;
};

// A transport that records its calls, answers with its name and raises the events it is given.
class FakeTransport : public comm::IrDASocketTransport {
public:
    // Keeps a reference to the list, which must outlive the transport. The fixture's list does,
    // since the fronts are local to the tests.
    FakeTransport(std::string Name, std::vector<Call>& Calls) : name_(std::move(Name)), calls_(Calls) {}

    // Records first, then raises both events before it returns, as progress arrives while a
    // command is still running. 37 and 3 are arbitrary marks for the tests to find again.
    std::string Command(const QString& ID, int32_t Cmd, int16_t ExpectedLen,
                        const std::string& Param) override {
        calls_.push_back({name_, ID, Cmd, ExpectedLen, Param});
        comm::Raise(ChangeWorkStatus, ID, Cmd, 37);
        comm::Raise(ChangeGetLoggerArrayCount, 3);
        return "reply of " + name_;
    }
    bool OpenPort() override {
        calls_.push_back({name_ + " open", {}, 0, 0, {}});
        return true;
    }
    bool ClosePort() override {
        calls_.push_back({name_ + " close", {}, 0, 0, {}});
        return false;
    }
    bool LibraryBound() const override { return Bound; }
    void DumpChecked(bool Accepted) override {
        calls_.push_back({name_ + (Accepted ? " accepted" : " refused"), {}, 0, 0, {}});
    }

    // Decides whether the end of a front closes this transport; a test changes it before the
    // transport is handed over.
    bool Bound = true;

private:
    std::string name_;
    std::vector<Call>& calls_;
};

struct CommunTest : ::testing::Test {
    testing_support::RecordingMessageBoxes boxes;
    PseudoTerminal line;
    std::vector<Call> calls;

    // With the device path set to the pseudo-terminal, a front built for a serial type can really
    // open its port.
    void SetUp() override {
        modGlobal = GlobalState{};
        modGlobal.AppTitle = QStringLiteral("Morvale");
        mscComm().SetDevicePath(line.DevicePath());
    }
    void TearDown() override {
        mscComm().SetPortOpen(false);
        mscComm().SetDevicePath(QString());
        modGlobal = GlobalState{};
    }
    // One class fits all four slots because it derives from the IrDA socket transport; just the
    // name tells them apart in the list.
    CommunTransports Fakes() {
        CommunTransports transports;
        transports.IrDA = std::make_unique<FakeTransport>("IrDA", calls);
        transports.RS485 = std::make_unique<FakeTransport>("RS485", calls);
        transports.Radio = std::make_unique<FakeTransport>("Radio", calls);
        transports.SockIrDA = std::make_unique<FakeTransport>("SockIrDA", calls);
        return transports;
    }
    // Changes the choice of transport and nothing else: no port is opened or closed.
    void UseType(int32_t type) { modGlobal.ComSettings.Type = type; }
};

// The read-out's verdict on a dump goes to the serial transport of the type;
// the IrDA library transport frames its dump and needs none.
TEST_F(CommunTest, DataAndTheDumpVerdictGoToTheTransportOfTheType) {
    // Types 0 and 3 share one transport. 5 and -1 have none, so their commands give an empty reply
    // and leave no call behind.
    const std::pair<int32_t, std::string> routes[] = {
        {0, "IrDA"}, {1, "RS485"}, {2, "Radio"}, {3, "IrDA"}, {4, "SockIrDA"}, {5, ""}, {-1, ""}};
    for (const auto& [type, transport] : routes) {
        // Type 4 is built as 0 and switched afterwards, so its route must follow the type at the
        // time of the call, not the one at creation.
        UseType(type == 4 ? 0 : type); // the port opens for the serial types
        clsCommun commun(Fakes());
        UseType(type);
        // Drops whatever creation recorded, leaving the calls of this one command.
        calls.clear();
        const std::string reply = commun.Data(QStringLiteral("7A0012"), 5, 22, "0026");
        if (transport.empty()) {
            EXPECT_EQ(reply, "") << type;
            EXPECT_TRUE(calls.empty()) << type;
            continue;
        }
        EXPECT_EQ(reply, "reply of " + transport) << type;
        ASSERT_FALSE(calls.empty()) << type;
        // The last call, not the first: for type 4 an opening comes before the command.
        const Call& call = calls.back();
        EXPECT_EQ(call.Transport, transport);
        EXPECT_EQ(std::tie(call.ID, call.Cmd, call.ExpectedLen, call.Param),
                  std::make_tuple(QStringLiteral("7A0012"), 5, int16_t{22}, std::string("0026")));
        if (type == 4) { // the library is opened before every command
            EXPECT_EQ(calls.front().Transport, "SockIrDA open");
        }
        calls.clear();
        commun.DumpChecked(false);
        commun.DumpChecked(true);
        std::vector<std::string> verdicts;
        for (const Call& call : calls)
            verdicts.push_back(call.Transport);
        // For type 4 both verdicts must vanish; for the serial types they arrive in the order
        // given, refused before accepted.
        const std::vector<std::string> expected =
            type == 4 ? std::vector<std::string>()
                      : std::vector<std::string>{transport + " refused", transport + " accepted"};
        EXPECT_EQ(verdicts, expected) << type;
    }
}

TEST_F(CommunTest, SerialTypesSendNothingWithoutAnOpenPort) {
    UseType(4); // nothing is opened at creation
    clsCommun commun(Fakes());
    for (int32_t type : {0, 1, 2, 3}) {
        UseType(type);
        EXPECT_EQ(commun.Data(QStringLiteral("7A0012"), 2, 22, ""), "") << type;
    }
    // Open now, but the record says the last open failed.
    UseType(1);
    // Opened directly on the control, so the port is open while the flag in the record is set to
    // false below. A command needs both.
    mscComm().SetPortOpen(true);
    modGlobal.ComSettings.PortOpen = false;
    EXPECT_EQ(commun.Data(QStringLiteral("7A0012"), 2, 22, ""), "");
    EXPECT_TRUE(calls.empty());

    UseType(4); // the library transport needs no port
    EXPECT_EQ(commun.Data(QStringLiteral("7A0012"), 2, 22, ""), "reply of SockIrDA");
}

TEST_F(CommunTest, EventsOfEveryTransportArriveUnchanged) {
    // A serial type at creation opens the port, which types 0 to 3 need later in the loop.
    UseType(0);
    clsCommun commun(Fakes());
    commun.SetWnd(0x1234); // stored only
    std::vector<std::tuple<QString, int32_t, uint8_t>> statuses;
    std::vector<int16_t> counts;
    commun.ChangeWorkStatus = [&](const QString& Text, int32_t Status, uint8_t Percent) {
        statuses.emplace_back(Text, Status, Percent);
    };
    commun.ChangeGetLoggerArrayCount = [&](int16_t Count) { counts.push_back(Count); };
    for (int32_t type : {0, 1, 2, 3, 4}) {
        UseType(type);
        commun.Data(QStringLiteral("7B0001"), 9, 6, "");
    }
    using Status = std::tuple<QString, int32_t, uint8_t>;
    // One status for each of the five types, with text, number and percent as raised.
    EXPECT_EQ(statuses, std::vector<Status>(5, Status{QStringLiteral("7B0001"), 9, 37}));
    // Four counts for five commands: the fake raises one for type 4 as well, but the front does
    // not pass it on.
    EXPECT_EQ(counts, std::vector<int16_t>(4, 3)) << "none from the IrDA library transport";
}

// The fronts share one user count. It goes from 2 to 1 without closing the port, and the remaining
// front can still send; at 0 the port is closed. A front left alive by another test would upset
// these numbers.
TEST_F(CommunTest, ThePortStaysOpenUntilTheLastFrontEnds) {
    UseType(1);
    auto first = std::make_unique<clsCommun>(Fakes());
    ASSERT_TRUE(mscComm().PortOpen());
    auto second = std::make_unique<clsCommun>(Fakes());
    EXPECT_EQ(clsCommun::PortUsers(), 2);

    first.reset();
    EXPECT_TRUE(mscComm().PortOpen());
    EXPECT_EQ(second->Data(QStringLiteral("7A0012"), 2, 22, ""), "reply of RS485");

    second.reset();
    EXPECT_FALSE(mscComm().PortOpen());
    EXPECT_EQ(clsCommun::PortUsers(), 0);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(CommunTest, EndingAFrontClosesTheIrDALibraryOnlyOnceItIsBound) {
    for (const bool bound : {true, false}) {
        SCOPED_TRACE(bound ? "bound" : "never bound");
        calls.clear();
        UseType(bound ? 4 : 0);
        {
            CommunTransports transports = Fakes();
            // The slot holds a base type, so the cast is needed to reach Bound. It has to happen
            // before the transports are moved into the front.
            static_cast<FakeTransport&>(*transports.SockIrDA).Bound = bound;
            clsCommun commun(std::move(transports));
        }
        // The list is read after the inner scope has ended the front, so a close of the library is
        // the last entry.
        const bool closed = !calls.empty() && calls.back().Transport == "SockIrDA close";
        EXPECT_EQ(closed, bound);
    }
}

TEST_F(CommunTest, AMadeFrontComesFromTheInstalledMakerUntilItsScopeEnds) {
    UseType(4);
    {
        comm::ScopedCommunMaker outer([&] { return std::make_unique<clsCommun>(Fakes()); });
        // The made front is a temporary and lives until the end of the statement, long enough for
        // its command.
        EXPECT_EQ(comm::MakeCommun()->Data(QStringLiteral("7A0012"), 2, 22, ""), "reply of SockIrDA");
        {
            // A maker may return null, and MakeCommun hands that on. This also shows that the
            // inner maker hides the outer one.
            comm::ScopedCommunMaker inner([] { return nullptr; });
            EXPECT_EQ(comm::MakeCommun(), nullptr);
        }
        EXPECT_NE(comm::MakeCommun(), nullptr) << "the outer maker is back";
    }
    calls.clear();
    UseType(5); // the program's transports: no command goes out for an unknown type
    EXPECT_EQ(comm::MakeCommun()->Data(QStringLiteral("7A0012"), 2, 22, ""), "");
    EXPECT_TRUE(calls.empty());
}

// Values are clamped to 0 to 100, so 6010 of 6000 gives 100 and -40 of 100 gives 0. A total of
// zero must not divide: 1 of 0 counts as complete, 0 of 0 as not begun.
TEST(Progress, PercentIsTheClampedShareRoundedHalfToEven) {
    const std::tuple<double, double, int> cases[] = {
        {50, 200, 25}, {0, 6000, 0},    {1, 8, 12},        {3, 8, 38}, // 12.5 -> 12, 37.5 -> 38
        {-40, 100, 0}, {250, 200, 100}, {6010, 6000, 100}, {1, 0, 100},
        {0, 0, 0},     {10, 2000, 0},   {30, 2000, 2}, // 0.5 -> 0, 1.5 -> 2
    };
    for (const auto& [current, total, percent] : cases)
        EXPECT_EQ(comm::PercentOf(current, total), percent) << current << " of " << total;
}

} // namespace
