// The loggers whose stream carries its own time, and the sensor-input
// loggers, end to end: identified by a search with their names and limits,
// read out into measurement files whose images are their memories, and the
// files opened again give the recorded series and sections.

#include "SensorReadOutFixture.h"

#include "sim/SectionPatterns.h"
#include "sim/VoltagePatterns.h"
#include "tests/platform/IrMediumFixture.h"

#include <memory>

namespace {

// Setup takes the memory and the expected values, and the separators are added afterwards. Each
// move empties a different member of image, so the order of the moves does not matter.
Recorded Sectioned(const char* id, float type, uint32_t interval, sim::Channels channels,
                   sim::SectionedImage image) {
    Recorded r = Setup(id, type, interval, channels, {std::move(image.Memory), std::move(image.Values)});
    r.Separators = std::move(image.Separators);
    return r;
}

// Interval and channels come from the pattern itself, so the simulated logger's settings agree
// with the image built from the same pattern. The current of 250 is set by hand and is what the
// search is expected to report later.
Recorded ColdStore() {
    sim::ColdStorePattern store;
    store.Samples = 900;
    Recorded r = Sectioned("7A0053", 5.3f, store.IntervalSeconds, store.Recorded,
                           sim::BuildColdStoreImage(store, 5.3f, kBytes, 0xFF));
    r.Setup.Current = 250;
    return r;
}

Recorded Shipment() {
    sim::ShipmentPattern shipment;
    shipment.Samples = 600;
    return Sectioned("7A0062", 6.2f, shipment.IntervalSeconds, shipment.Recorded,
                     sim::BuildShipmentImage(shipment, kBytes, 0xFF));
}

Recorded Pump() {
    sim::PressurePattern pump;
    pump.Samples = 600;
    return Sectioned("7A0082", 8.2f, pump.IntervalSeconds, sim::Channels::Both,
                     sim::BuildPressureImage(pump, kBytes, 0xFF));
}

// The tank image goes straight to Setup because this recording has no separators to pass on.
Recorded Tank() {
    sim::TankPattern tank;
    tank.Samples = 700;
    return Setup("7A0081", 8.1f, tank.IntervalSeconds, sim::Channels::Both,
                 sim::BuildTankImage(tank, kBytes, 0xFF));
}

class SerialTankReadOut : public SensorReadOut {
protected:
    // The logger is put on the line before the simulator starts, and the line is used only once
    // the start has succeeded; ASSERT_TRUE leaves SetUp otherwise.
    void SetUp() override {
        SensorReadOut::SetUp();
        PutOnLine(simulator, Tank());
        ASSERT_TRUE(simulator.Start()) << simulator.Error();
        UseLine(simulator);
    }
    // The line is left before the base class cleans up, while the simulator member still exists.
    void TearDown() override {
        LeaveLine();
        SensorReadOut::TearDown();
    }
    sim::LoggerSimulator simulator;
};

TEST_F(SerialTankReadOut, CurrentLoopLevel) {
    SearchReadAndOpen();
    const LoggerRecord* tank = Found("7A0081");
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->LoggerName, QStringLiteral("Tank North"));
    EXPECT_EQ(tank->CalValues, (std::vector<double>{800, 0, 4000, 300, 12, 0}));
}

class IrDAStreamReadOut : public SensorReadOut {
protected:
    void SetUp() override {
        SensorReadOut::SetUp();
        modGlobal.ComSettings.Type = static_cast<int32_t>(ComType::ComTypeIrDASocket);
        simulator = std::make_unique<sim::LoggerSimulator>(sim::SimSettings{0, 1, medium.Folder()});
        // The loop works on copies. The id is copied out and the setup handed to the simulator
        // before r is moved into recorded, since r must not be read after the move.
        for (Recorded r : {ColdStore(), Shipment(), Pump()}) {
            const std::string id = r.Setup.LoggerID;
            simulated[id] = &simulator->AddInfraredLogger(r.Setup);
            recorded[id] = std::move(r);
        }
        ASSERT_TRUE(simulator->Start()) << simulator->Error();
    }
    // Declared before the simulator, so it is destroyed after it: the simulator works in this
    // medium's folder and must go first.
    ScopedIrMedium medium;
    std::unique_ptr<sim::LoggerSimulator> simulator;
};

TEST_F(IrDAStreamReadOut, ColdStoreInTwoSectionsShipmentAndPump) {
    SearchReadAndOpen();
    const LoggerRecord* store = Found("7A0053");
    const LoggerRecord* shipment = Found("7A0062");
    const LoggerRecord* pump = Found("7A0082");
    ASSERT_TRUE(store && shipment && pump);
    EXPECT_EQ(store->LoggerName, QStringLiteral("Cold store"));
    EXPECT_EQ(store->ChannelSet, 3);
    // One separator divides the series into two sections.
    EXPECT_EQ(store->Separators.Indexes.size(), 1u);
    EXPECT_EQ(shipment->LoggerName, QStringLiteral("Shipment 7"));
    EXPECT_EQ(pump->LoggerName, QStringLiteral("Pump 3"));
    EXPECT_EQ(pump->Separators.Indexes.size(), 2u);

    // The search's limits, as the pattern's start wrote them.
    const LoggerRecord* searched = nullptr;
    // This looks in readOuts rather than through Found, because the limits and the current are
    // checked on the record as the search left it.
    for (const LoggerRecord& r : readOuts)
        if (r.LoggerID == QStringLiteral("7A0053"))
            searched = &r;
    ASSERT_NE(searched, nullptr);
    EXPECT_EQ(searched->CalValues, (std::vector<double>{80.0, 97.0, 0.0, 8.0}));
    EXPECT_EQ(searched->Current, 250);
    for (const LoggerRecord& r : readOuts)
        if (r.LoggerID == QStringLiteral("7A0062"))
            EXPECT_EQ(r.CalValues, (std::vector<double>{1.0, 27.0, -25.0, 30.0}));
}

// A search must come first, since the calibration job is set on the record it creates. RunJobs
// then carries out the job, and the simulated logger's own list of received commands shows how
// often it was sent.
TEST_F(IrDAStreamReadOut, ACalibrationOfTheShipmentLoggerIsOneCommand) {
    clsLogger logger;
    LoggerReply reply;
    logger.ActionLogger(QStringLiteral("LgCo3"), reply, LoggerActionCode::Search);
    const int16_t index = FindLogger(QStringLiteral("7A0062"), 0, 0);
    // Checked before the cast below, where a negative index would become a huge subscript.
    ASSERT_GE(index, 0);
    modGlobal.Loggers[static_cast<std::size_t>(index)].Job = LoggerJob::JobCalibrate;
    LoggerReply calibrate;
    logger.ActionLogger(QString(), calibrate, LoggerActionCode::RunJobs);
    EXPECT_FALSE(calibrate.Failed);
    int32_t commands = 0;
    for (const sim::ReceivedCommand& c : simulated.at("7A0062")->Received())
        commands += c.Name == "CmdCalibrate";
    EXPECT_EQ(commands, 1);
}

} // namespace
