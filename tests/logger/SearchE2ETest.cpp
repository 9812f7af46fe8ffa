// The search end to end against the logger simulator: over the program's
// serial transport and a pseudo-terminal, and over the IrDA library loaded by
// name, which reaches the simulator on the infrared medium.

#include "core/GlobalState.h"
#include "core/LoggerTable.h"
#include "core/SerialControl.h"
#include "core/ZoomTable.h"
#include "logger/clsLogger.h"
#include "platform/Clock.h"
#include "sim/LoggerSimulator.h"
#include "sim/SettingsAreas.h"
#include "sim/TemperaturePattern.h"

#include "FastClock.h"
#include "TestSupport.h"
#include "tests/irda/IrdaFixture.h"

#include <gtest/gtest.h>

namespace {

// Used by the serial test alone, which hands it to its FastClock. The IrDA test changes its timing
// through a ScopedTimeScale.
constexpr int kSpeed = 5;

// Set on 7A0041 alone, while the other three keep the simulator's default, so a level stored in
// the wrong record would show.
constexpr uint8_t kBattery = 77;

// Takes the adding step as a function so that both fixtures put the same four loggers on their own
// transport. ExpectFourIdentified relies on this, as one set of expectations serves both tests.
void AddLoggers(const std::function<void(sim::SimLoggerSetup)>& add) {
    sim::SimLoggerSetup t41 = sim::PatternLogger("7A0041", 4.1f);
    t41.Battery = kBattery;
    add(t41);
    add(sim::SettingsLogger("7A0050", 5.0f));
    add(sim::SettingsLogger("7A0080", 8.0f));
    add(sim::SettingsLogger("7A0081", 8.1f, "Pegel Nord"));
}

class SerialSearch : public ::testing::Test {
protected:
    // The line path is taken after Start has succeeded. If Start fails, the ASSERT leaves SetUp
    // before the path is set, and the test body does not run.
    void SetUp() override {
        modGlobal = GlobalState{};
        modGlobal.AppTitle = QStringLiteral("Morvale");
        modGlobal.WaitCount = 10;
        modGlobal.ZoomTable = DefaultZoomTable();
        modGlobal.ComSettings.Type = static_cast<int32_t>(ComType::ComTypeIrAdapterRS232);
        AddLoggers([this](sim::SimLoggerSetup setup) { simulator.AddLineLogger(std::move(setup)); });
        ASSERT_TRUE(simulator.Start()) << simulator.Error();
        mscComm().SetDevicePath(QString::fromStdString(simulator.LinePath()));
    }
    // Runs before the fixture's members are destroyed, so the port is closed while the simulator
    // still exists. Clearing the path and the global state keeps this setup from reaching the next
    // test.
    void TearDown() override {
        mscComm().SetPortOpen(false);
        mscComm().SetDevicePath(QString());
        modGlobal = GlobalState{};
    }

    testing_support::RecordingMessageBoxes boxes;
    sim::LoggerSimulator simulator;
};

// A missing ID fails the test but does not stop it. The index -1 would become a huge std::size_t,
// so it is raised to 0 and the caller goes on with the first record. With an empty table, at()
// throws.
const LoggerRecord& Found(const char* id) {
    const int16_t index = FindLogger(QString::fromLatin1(id), 0, 0);
    EXPECT_NE(index, -1) << id;
    return modGlobal.Loggers.at(static_cast<std::size_t>(std::max<int16_t>(index, 0)));
}

// Every record identified with its type's fields; the battery levels only
// where the transport answers them (the IrDA library).
void ExpectFourIdentified(bool batteryAnswered) {
    // The last index 3 means four records, 0 to 3. A failed ASSERT leaves this function at once,
    // so the loop never indexes past a shorter table.
    ASSERT_EQ(GetLastLoggerIndex(), 3);
    for (int16_t i = 0; i <= 3; ++i) {
        const LoggerRecord& r = modGlobal.Loggers[static_cast<std::size_t>(i)];
        EXPECT_EQ(r.StatusColor, LoggerColor::WindowText) << r.LoggerID.toStdString();
        const int16_t battery =
            r.LoggerID == QStringLiteral("7A0041") ? kBattery : sim::SimLoggerSetup{}.Battery;
        // 255 is what the record holds when the transport gives no level. Otherwise 7A0041 must
        // show 77 and the others the simulator's default.
        EXPECT_EQ(r.Battery, batteryAnswered ? battery : 255) << r.LoggerID.toStdString();
        // The interval is kept as a fraction of a day: 300 seconds are 300 / 86400, about 0.00347.
        // Multiplying back can leave a rounding error, hence the tolerance.
        EXPECT_NEAR(r.SampleInterval.Value() * 86400.0, 300, 1e-6);
    }
    const LoggerRecord& t41 = Found("7A0041");
    EXPECT_EQ(t41.LoggerVersion, 4.1f);
    EXPECT_EQ(t41.LoggerName, QStringLiteral("Simulated"));
    EXPECT_EQ(t41.Unit, QStringLiteral("°C"));
    EXPECT_EQ(t41.DataStart, 49);
    EXPECT_EQ(t41.State, LoggerState::StateFound);
    const LoggerRecord& t50 = Found("7A0050");
    EXPECT_EQ(t50.Unit, QStringLiteral("%"));
    EXPECT_EQ(t50.CalStep, 255);
    EXPECT_EQ(t50.CalValues, (std::vector<double>{1, 0}));
    const LoggerRecord& t80 = Found("7A0080");
    EXPECT_EQ(t80.NumberFormat, QStringLiteral("0.00"));
    EXPECT_EQ(t80.CalValues, (std::vector<double>{2.5}));
    const LoggerRecord& t81 = Found("7A0081");
    EXPECT_EQ(t81.DataStart, 81);
    EXPECT_EQ(t81.LoggerName, QStringLiteral("Pegel Nord"));
    EXPECT_EQ(t81.Unit, QStringLiteral("V"));
    EXPECT_EQ(t81.SensorSupply, 256);
    EXPECT_EQ(t81.CalValues, (std::vector<double>{0, 0, 4095, 100, 0, 0}));
}

TEST_F(SerialSearch, EveryLoggerIsIdentifiedWithItsTypesFields) {
    // The clock is declared before the guard that installs it and before the logger. Destruction
    // runs in reverse, so the clock outlives both.
    testing_support::FastClock clock(kSpeed);
    platform::ScopedClock useClock(clock);
    clsLogger logger;
    LoggerReply reply;
    logger.ActionLogger(QStringLiteral("LgCo4"), reply, LoggerActionCode::Search);
    EXPECT_EQ(reply.Result, ReplyResult(true));
    EXPECT_FALSE(reply.Failed);
    ExpectFourIdentified(false);
    EXPECT_TRUE(boxes.Shown().empty());
}

class IrDASearch : public ::testing::Test {
protected:
    // Members are initialised in the order of their declaration, not of this list. The simulator
    // needs medium.Folder(), so medium must stay declared above it.
    IrDASearch() : time(0.1), simulator{{0, 7, medium.Folder()}} {}

    void SetUp() override {
        modGlobal = GlobalState{};
        modGlobal.AppTitle = QStringLiteral("Morvale");
        modGlobal.ZoomTable = DefaultZoomTable();
        modGlobal.ComSettings.Type = static_cast<int32_t>(ComType::ComTypeIrDASocket);
        AddLoggers([this](sim::SimLoggerSetup setup) { simulator.AddInfraredLogger(std::move(setup)); });
        ASSERT_TRUE(simulator.Start()) << simulator.Error();
    }
    void TearDown() override { modGlobal = GlobalState{}; }

    // Declared first and so destroyed last, which keeps the time scale in place for the
    // simulator's whole life.
    ScopedTimeScale time;
    ScopedIrMedium medium;
    testing_support::RecordingMessageBoxes boxes;
    sim::LoggerSimulator simulator;
};

TEST_F(IrDASearch, EveryLoggerIsIdentifiedWithItsTypesFieldsAndBattery) {
    clsLogger logger;
    LoggerReply reply;
    logger.ActionLogger(QStringLiteral("LgCo4"), reply, LoggerActionCode::Search);
    EXPECT_EQ(reply.Result, ReplyResult(true));
    EXPECT_FALSE(reply.Failed);
    // Here the levels must arrive: 77 for 7A0041 and the default for the rest, where the serial
    // test expects 255 throughout.
    ExpectFourIdentified(true);
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace
