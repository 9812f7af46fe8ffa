// The serial transports end to end: clsCommun over a pseudo-terminal whose far
// end is the logger simulator, for every serial transport type.

#include "comm/CommandTable.h"
#include "comm/IdentityRecord.h"
#include "comm/clsCRC.h"
#include "comm/clsCommun.h"
#include "core/Conversions.h"
#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "core/SerialControl.h"
#include "platform/Clock.h"
#include "sim/LoggerSimulator.h"
#include "sim/TemperaturePattern.h"

#include "FastClock.h"
#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace std::chrono_literals;
namespace Cmd = comm::Cmd;

using testing_support::FastClock;

// Type is the transport the program is set to and Adapter the simulator's counterpart, so the two
// must be chosen to fit each other. Speed goes to the FastClock of the test.
struct Route {
    int32_t Type;
    sim::LineAdapterKind Adapter;
    int Speed; // the USB adapter's rate changes need the real pace of the line
};

const QString kFirst = QStringLiteral("7A0041");
const QString kSecond = QStringLiteral("7A0042");

class SerialEndToEnd : public ::testing::Test {
protected:
    // Call this before building a clsCommun: it resets the globals, picks the transport type and
    // gives the port its path. The simulator has to be started before its line path is handed to
    // the port.
    void Serve(const Route& route) {
        modGlobal = GlobalState{};
        modGlobal.AppTitle = QStringLiteral("Morvale");
        modGlobal.AppTempPath = temp.path();
        modGlobal.WaitCount = 10;
        modGlobal.ComSettings.Type = route.Type;
        first = &simulator.AddLineLogger(sim::PatternLogger(kFirst.toStdString(), 4.1f));
        second = &simulator.AddLineLogger(sim::PatternLogger(kSecond.toStdString(), 4.1f, {}, 16));
        sim::LineAdapter adapter;
        adapter.Kind = route.Adapter;
        // Two different rates, so the USB route has to reach one logger at 115200 and the other at
        // 9600.
        adapter.BaudByLogger = {{kFirst.toStdString(), 115200}, {kSecond.toStdString(), 9600}};
        simulator.SetLineAdapter(adapter);
        ASSERT_TRUE(simulator.Start()) << simulator.Error();
        mscComm().SetDevicePath(QString::fromStdString(simulator.LinePath()));
    }
    void TearDown() override {
        // The port object is shared by the whole test program, so it is closed and its path
        // cleared before the next test starts a simulator of its own.
        mscComm().SetPortOpen(false);
        mscComm().SetDevicePath(QString());
        modGlobal = GlobalState{};
    }

    QTemporaryDir temp;
    testing_support::RecordingMessageBoxes boxes;
    sim::LoggerSimulator simulator;
    sim::SimLogger* first = nullptr;
    sim::SimLogger* second = nullptr;

    void SearchStatusAndMemoryRead(const Route& route);
};

// Two 4.1 loggers found, their status read, the first one's memory read.
void SerialEndToEnd::SearchStatusAndMemoryRead(const Route& route) {
    // A failed ASSERT inside Serve only returns from Serve; this check ends the test as well.
    ASSERT_NO_FATAL_FAILURE(Serve(route));
    FastClock clock(route.Speed);
    // The clock is installed before clsCommun is built and, by reverse order of destruction,
    // removed after it is gone.
    platform::ScopedClock useClock(clock);
    clsCommun commun;
    ASSERT_TRUE(modGlobal.ComSettings.PortOpen);

    // For a search the first argument is the number of loggers wanted, not an ID. Each one found
    // adds 9 bytes, so two give 18.
    const std::string found = commun.Data(QStringLiteral("2"), Cmd::Search, 9, "");
    ASSERT_EQ(found.size(), 18u);
    std::set<std::string> ids;
    // Cuts the reply at 0 and 9. A set is used because the order of the answers does not matter.
    for (std::size_t at = 0; at < found.size(); at += 9)
        ids.insert(comm::IdentityRecord::Parse(found.substr(at, 9))->LoggerID);
    EXPECT_EQ(ids, (std::set<std::string>{kFirst.toStdString(), kSecond.toStdString()}));
    for (const QString& id : {kSecond, kFirst}) // table order unlike the answers
        AddLogger(id);

    for (const QString& id : {kFirst, kSecond}) {
        const std::string status = commun.Data(id, Cmd::ReadStatus, 22, "");
        ASSERT_EQ(status.size(), 22u) << id.toStdString();
        // The reply opens with the three ID bytes, followed by the reply code at index 3.
        EXPECT_EQ(StrToHex(status.substr(0, 3)), id.toStdString());
        EXPECT_EQ(static_cast<uint8_t>(status[3]), comm::ReplyCode::ReadStatus);
    }

    // A memory read returns the path of the dump file, not the bytes themselves.
    const std::string path = commun.Data(kFirst, Cmd::ReadMemory, 0, "");
    ASSERT_FALSE(path.empty());
    QFile dump(QString::fromStdString(path));
    ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
    std::string stream;
    for (const std::string& block : first->Dump())
        stream += block;
    const std::string received = dump.readAll().toStdString();
    EXPECT_EQ(received.size(), stream.size());
    // Compared inside EXPECT_TRUE so that a mismatch does not print both dumps in full.
    EXPECT_TRUE(received == stream);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(SerialEndToEnd, Rs232InfraredAdapter) {
    SearchStatusAndMemoryRead({0, sim::LineAdapterKind::Direct, 5});
}

TEST_F(SerialEndToEnd, Rs485Adapter) {
    SearchStatusAndMemoryRead({1, sim::LineAdapterKind::Rs485, 2}); // the bus turns round in real time
}

TEST_F(SerialEndToEnd, UsbInfraredAdapterWithLoggersAtBothRates) {
    SearchStatusAndMemoryRead({2, sim::LineAdapterKind::UsbInfrared, 1});
}

TEST_F(SerialEndToEnd, LoggersWithTheirOwnRs232Interface) {
    SearchStatusAndMemoryRead({3, sim::LineAdapterKind::Direct, 5});
}

} // namespace
